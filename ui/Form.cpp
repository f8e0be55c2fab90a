#include "ui/Form.h"

#include "platform/Utf8.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Dpi.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Layout.h"
#include "ui/SpinEdit.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <stdexcept>

namespace ui {

namespace {

class TLayoutError : public std::runtime_error {
public:
    TLayoutError(std::string_view layout, int line, const std::string& what)
        : std::runtime_error("Layout " + std::string(layout) +
                             (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " +
                             what) {}
};

} // namespace

// VELMORA_DPI forces the DPI of every window (tests of scaling); 0 when unset or unusable.
int TForm::ForcedDpi() {
    const char* text = std::getenv("VELMORA_DPI");
    if (!text)
        return 0;
    int dpi = std::atoi(text);
    return dpi >= 48 && dpi <= 960 ? dpi : 0;
}

TForm::TForm() : TControl(std::string()) {
    form_ = this;
    FontName = L"Segoe UI";
    FontHeight = -12;
    visible_ = false;
    if (int dpi = ForcedDpi())
        dpi_ = dpi;
}

TForm::~TForm() {
    DestroyPeers();
}

void TForm::Register(TControl* control) {
    members_.push_back(control);
}

void TForm::Unregister(TControl* control) {
    std::erase(members_, control);
    // A label must not name a control that is gone. Quietly: the window is being taken apart
    // or rebuilt, and the next stacking of its children leaves the label in its own place.
    for (TControl* c : members_)
        if (auto* label = dynamic_cast<TLabel*>(c); label && label->focusControl_ == control)
            label->focusControl_ = nullptr;
}

TFormPeer* TForm::FormPeer() const {
    return static_cast<TFormPeer*>(Peer());
}

void TForm::SetCaption(std::wstring caption) {
    caption_ = std::move(caption);
    NotifyPeer(TChange::Caption);
}

void TForm::Show() {
    CreateHandle();
    if (!visible_) {
        visible_ = true;
        // As with a window's own events, a failing show handler is reported and the window
        // opens all the same.
        Application().DispatchCatching(OnShow);
        if (!visible_)
            return; // the handler closed it
    }
    if (TFormPeer* peer = FormPeer()) {
        if (Position != poDesigned)
            peer->Center();
        peer->Show();
    }
}

void TForm::ShowModal() {
    if (modal_)
        throw std::logic_error("The window is already shown modally");
    CreateHandle();
    modal_ = true;
    visible_ = true;
    Application().DispatchCatching(OnShow);
    if (!modal_)
        return; // the handler closed it
    if (TFormPeer* peer = FormPeer()) {
        if (Position != poDesigned)
            peer->Center();
        peer->Show();
        peer->RunModal();
        if (modal_)
            Close(); // the loop ended for another reason (the program is quitting)
    }
}

void TForm::Close() {
    const bool wasModal = modal_;
    modal_ = false;
    if (TFormPeer* peer = FormPeer()) {
        // The owner is enabled again before this window hides, so that it gets the focus back.
        if (wasModal)
            peer->EndModal();
        peer->Hide();
    }
    visible_ = false;
    if (Application().MainForm() == this)
        Application().Terminate();
}

void TForm::SetClientWidth(int width) {
    if (TFormPeer* peer = FormPeer()) {
        peer->SetClientSize(width, clientHeight_);
        return;
    }
    ClientSizeChanged(std::max(width, MinClientWidth()), clientHeight_);
}

void TForm::SetClientHeight(int height) {
    if (TFormPeer* peer = FormPeer()) {
        peer->SetClientSize(clientWidth_, height);
        return;
    }
    ClientSizeChanged(clientWidth_, std::max(height, 0));
}

void TForm::ClientSizeChanged(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    Realign();
}

void TForm::SetDpi(int dpi) {
    if (dpi <= 0 || dpi == dpi_)
        return;
    dpi_ = dpi;
    NotifyPeer(TChange::Font);
    for (TControl* c : members_)
        c->NotifyPeer(TChange::Font);
    Realign();
}

int TForm::Scale(int designPixels) const {
    return ScaleForDpi(designPixels, dpi_);
}

void TForm::Realign() {
    // Anchors keep the distances of the designed client area; without a layout the current
    // size is the design.
    auto unscale = [this](int v) { return ScaleForDpi(v, cDesignDpi, dpi_); };
    int designWidth = designClientWidth_ > 0 ? designClientWidth_ : unscale(clientWidth_);
    int designHeight = designClientHeight_ > 0 ? designClientHeight_ : unscale(clientHeight_);
    physical_ = {0, 0, clientWidth_, clientHeight_};
    AlignChildren(clientWidth_, clientHeight_, designWidth, designHeight, dpi_);
}

TControl* TForm::FindControl(std::string_view name) const {
    for (TControl* c : members_)
        if (c->Name() == name)
            return c;
    return nullptr;
}

TButton* TForm::DefaultButton() const {
    for (TControl* c : members_)
        if (auto* button = dynamic_cast<TButton*>(c); button && button->Default)
            return button;
    return nullptr;
}

void TForm::CreateHandle() {
    if (HandleAllocated())
        return;
    TBackend* backend = Application().Backend();
    if (!backend)
        return;
    SetPeer(backend->CreateFormPeer(*this));
    FormPeer()->CreateControls();
}

namespace {

int IntValue(std::string_view layout, const TLayoutEntry& entry, std::string_view key,
             const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size())
        throw TLayoutError(layout, entry.Line,
                           std::string(key) + "=" + text + " is not an integer");
    return value;
}

bool BoolValue(std::string_view layout, const TLayoutEntry& entry, std::string_view key,
               const std::string& text) {
    return IntValue(layout, entry, key, text) != 0;
}

TAnchors AnchorsValue(std::string_view layout, const TLayoutEntry& entry, const std::string& text) {
    TAnchors anchors{false, false, false, false};
    size_t start = 0;
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (part == "left")
            anchors.Left = true;
        else if (part == "top")
            anchors.Top = true;
        else if (part == "right")
            anchors.Right = true;
        else if (part == "bottom")
            anchors.Bottom = true;
        else
            throw TLayoutError(layout, entry.Line, "unknown anchor \"" + part + "\"");
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return anchors;
}

} // namespace

void TForm::ApplyLayout(std::string_view layoutName) {
    const std::string* text = FindLayout(layoutName);
    if (!text)
        throw std::runtime_error("Layout " + std::string(layoutName) + " is not embedded");
    std::vector<TLayoutEntry> entries = ParseLayout(*text);
    if (entries.empty() || entries.front().Kind != "form")
        throw TLayoutError(layoutName, 0, "the first line must describe the form");

    // Check the whole layout against the form before changing anything.
    for (size_t i = 1; i < entries.size(); ++i) {
        const TLayoutEntry& e = entries[i];
        if (e.Kind == "form")
            throw TLayoutError(layoutName, e.Line, "a second form line");
        TControl* c = FindControl(e.Name);
        if (!c)
            throw TLayoutError(layoutName, e.Line, "the form has no control " + e.Name);
        if (e.Kind != c->Kind())
            throw TLayoutError(layoutName, e.Line,
                               e.Name + " is a " + c->Kind() + ", not a " + e.Kind);
        for (size_t j = 1; j < i; ++j)
            if (entries[j].Name == e.Name)
                throw TLayoutError(layoutName, e.Line, e.Name + " is described twice");
        if (auto p = e.Properties.find("parent");
            p != e.Properties.end() && !FindControl(p->second))
            throw TLayoutError(layoutName, e.Line, "the form has no control " + p->second);
    }
    // A label names a control beside it: the same parent once the layout's parents are set,
    // and not another label.
    auto parentAfterLayout = [&](const TControl* c) -> const TControl* {
        for (size_t i = 1; i < entries.size(); ++i)
            if (entries[i].Name == c->Name())
                if (auto p = entries[i].Properties.find("parent"); p != entries[i].Properties.end())
                    return FindControl(p->second);
        return c->Parent();
    };
    for (size_t i = 1; i < entries.size(); ++i) {
        const TLayoutEntry& e = entries[i];
        auto f = e.Properties.find("focuscontrol");
        if (f == e.Properties.end() || e.Kind != "label")
            continue;
        const TControl* named = FindControl(f->second);
        if (!named)
            throw TLayoutError(layoutName, e.Line,
                               "focuscontrol: the form has no control " + f->second);
        if (named->Kind() == std::string_view("label"))
            throw TLayoutError(layoutName, e.Line,
                               "focuscontrol: " + f->second + " is a label, not a control " +
                                   e.Name + " can name");
        if (parentAfterLayout(named) != parentAfterLayout(FindControl(e.Name)))
            throw TLayoutError(layoutName, e.Line,
                               "focuscontrol: " + f->second + " has another parent than " + e.Name);
    }
    for (TControl* c : members_) {
        bool described = std::any_of(entries.begin() + 1, entries.end(),
                                     [c](const TLayoutEntry& e) { return e.Name == c->Name(); });
        if (!described)
            throw TLayoutError(layoutName, 0, "control " + c->Name() + " is not described");
    }

    const TLayoutEntry& formEntry = entries.front();
    name_ = formEntry.Name;
    for (const auto& [key, value] : formEntry.Properties) {
        if (key == "clientwidth")
            designClientWidth_ = IntValue(layoutName, formEntry, key, value);
        else if (key == "clientheight")
            designClientHeight_ = IntValue(layoutName, formEntry, key, value);
        else if (key == "caption")
            SetCaption(Platform::FromUtf8(value));
        else if (key == "font")
            FontName = Platform::FromUtf8(value);
        else if (key == "fontheight")
            FontHeight = IntValue(layoutName, formEntry, key, value);
        else if (key == "position") {
            if (value == "screencenter")
                Position = poScreenCenter;
            else if (value == "mainformcenter")
                Position = poMainFormCenter;
            else if (value == "designed")
                Position = poDesigned;
            else
                throw TLayoutError(layoutName, formEntry.Line, "unknown position " + value);
        } else {
            throw TLayoutError(layoutName, formEntry.Line, "unknown form key " + key);
        }
    }

    for (size_t i = 1; i < entries.size(); ++i) {
        const TLayoutEntry& e = entries[i];
        TControl* c = FindControl(e.Name);
        TBounds bounds = c->DesignBounds();
        for (const auto& [key, value] : e.Properties) {
            if (key == "left")
                bounds.Left = IntValue(layoutName, e, key, value);
            else if (key == "top")
                bounds.Top = IntValue(layoutName, e, key, value);
            else if (key == "width")
                bounds.Width = IntValue(layoutName, e, key, value);
            else if (key == "height")
                bounds.Height = IntValue(layoutName, e, key, value);
            else if (key == "tab")
                c->SetTabOrder(IntValue(layoutName, e, key, value));
            else if (key == "parent")
                c->SetParent(FindControl(value));
            else if (key == "anchors")
                c->Anchors = AnchorsValue(layoutName, e, value);
            else if (key == "align") {
                if (value == "client")
                    c->Align = alClient;
                else if (value == "bottom")
                    c->Align = alBottom;
                else if (value == "none")
                    c->Align = alNone;
                else
                    throw TLayoutError(layoutName, e.Line, "unknown align " + value);
            } else if (key == "fontheight") {
                c->FontHeight = IntValue(layoutName, e, key, value);
            } else if (key == "font") {
                c->FontName = Platform::FromUtf8(value);
            } else if (key == "caption" && dynamic_cast<TLabel*>(c)) {
                static_cast<TLabel*>(c)->SetCaption(Platform::FromUtf8(value));
            } else if (key == "caption" && dynamic_cast<TButton*>(c)) {
                static_cast<TButton*>(c)->SetCaption(Platform::FromUtf8(value));
            } else if (key == "caption" && dynamic_cast<TCheckBox*>(c)) {
                static_cast<TCheckBox*>(c)->SetCaption(Platform::FromUtf8(value));
            } else if (key == "step" && dynamic_cast<TSpinEdit*>(c)) {
                static_cast<TSpinEdit*>(c)->Increment = IntValue(layoutName, e, key, value);
            } else if (key == "default" && dynamic_cast<TButton*>(c)) {
                static_cast<TButton*>(c)->SetDefault(BoolValue(layoutName, e, key, value));
            } else if (key == "checked" && dynamic_cast<TCheckBox*>(c)) {
                // The designed state, as a window loads it: no click event.
                static_cast<TCheckBox*>(c)->SetCheckedSilently(
                    BoolValue(layoutName, e, key, value));
            } else if (key == "autosize" && dynamic_cast<TImage*>(c)) {
                static_cast<TImage*>(c)->AutoSize = BoolValue(layoutName, e, key, value);
            } else if (key == "focuscontrol" && dynamic_cast<TLabel*>(c)) {
                static_cast<TLabel*>(c)->SetFocusControl(FindControl(value));
            } else if (key == "autosize" && dynamic_cast<TLabel*>(c)) {
                static_cast<TLabel*>(c)->AutoSize = BoolValue(layoutName, e, key, value);
            } else {
                throw TLayoutError(layoutName, e.Line,
                                   "key " + key + " does not apply to a " + c->Kind());
            }
        }
        c->design_ = bounds;
        c->NotifyPeer(TChange::Font);
    }

    NotifyPeer(TChange::Font);
    NotifyPeer(TChange::TabOrder);
    for (TControl* c : members_)
        if (!c->Controls().empty())
            c->NotifyPeer(TChange::TabOrder);
    if (designClientWidth_ > 0 || designClientHeight_ > 0) {
        int width = designClientWidth_ > 0 ? Scale(designClientWidth_) : clientWidth_;
        int height = designClientHeight_ > 0 ? Scale(designClientHeight_) : clientHeight_;
        if (TFormPeer* peer = FormPeer())
            peer->SetClientSize(width, height);
        else
            ClientSizeChanged(std::max(width, MinClientWidth()), height);
    }
    Realign();
}

} // namespace ui
