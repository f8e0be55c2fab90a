#include "ui/Form.h"

#include "platform/Environment.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Dpi.h"
#include "ui/FocusNavigation.h"
#include "ui/Layout.h"
#include "ui/PadInput.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>

namespace ui {

int TForm::ForcedDpi() {
    const std::string& variable = Application().Settings.DpiOverrideVariable;
    const std::optional<std::string> text =
        variable.empty() ? std::nullopt : platform::EnvironmentVariable(variable.c_str());
    if (!text)
        return 0;
    int dpi = std::atoi(text->c_str());
    return dpi >= 48 && dpi <= 960 ? dpi : 0;
}

TForm::TForm() : TCaptionedControl(std::string()) {
    form_ = this;
    fontName_ = L"Segoe UI";
    fontHeight_ = -12;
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
    if (activeControl_ == control)
        activeControl_ = nullptr;
    for (TControl* c : members_)
        c->ForgetControl(control);
}

TFormPeer* TForm::FormPeer() const {
    return static_cast<TFormPeer*>(Peer());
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
    ShowNative();
}

void TForm::ShowNative() {
    if (TFormPeer* peer = FormPeer()) {
        if (Position != poDesigned)
            peer->Center();
        peer->Show();
    }
}

void TForm::ShowModal() {
    if (modal_)
        throw std::logic_error("The window is already shown modally");
    // A window not made yet is made after the show handler has sized and filled the form, at the
    // DPI it will have, so that it is made once in its final state instead of made and changed.
    if (TBackend* backend = Application().Backend(); backend && !HandleAllocated())
        TakeDpi(backend->NewWindowDpi(*this));
    modal_ = true;
    visible_ = true;
    Application().DispatchCatching(OnShow);
    if (!modal_)
        return; // the handler closed it
    CreateHandle();
    ShowNative();
    if (TFormPeer* peer = FormPeer()) {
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
    SetClientSize(width, clientHeight_);
}

void TForm::SetClientHeight(int height) {
    SetClientSize(clientWidth_, height);
}

void TForm::SetClientSize(int width, int height) {
    width = std::max(width, MinClientWidth());
    height = std::max(height, 0);
    if (TFormPeer* peer = FormPeer())
        peer->SetClientSize(width, height);
    else
        ClientSizeChanged(width, height);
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
    NotifyPeer(TChange::Dpi);
    for (TControl* c : members_)
        c->NotifyPeer(TChange::Dpi);
    Realign();
}

void TForm::TakeDpi(int dpi) {
    if (dpi <= 0 || dpi == dpi_)
        return;
    const int width = ScaleForDpi(clientWidth_, dpi, dpi_);
    const int height = ScaleForDpi(clientHeight_, dpi, dpi_);
    SetDpi(dpi);
    SetClientSize(width, height); // the smallest width is the form's, at the new DPI
}

int TForm::MinClientWidth() const {
    return std::max(Scale(minClientWidth_), ContentWidth());
}

int TForm::Scale(int designPixels) const {
    return ScaleForDpi(designPixels, dpi_);
}

void TForm::Realign() {
    if (layingOut_)
        return; // the layout places everything once, when all of it is applied
    // Anchors keep the distances of the designed client area; without a layout the current
    // size is the design.
    auto unscale = [this](int v) { return ScaleForDpi(v, cDesignDpi, dpi_); };
    int designWidth = designClientWidth_ > 0 ? designClientWidth_ : unscale(clientWidth_);
    int designHeight = designClientHeight_ > 0 ? designClientHeight_ : unscale(clientHeight_);
    physical_ = {0, 0, clientWidth_, clientHeight_};
    AlignChildren(clientWidth_, clientHeight_, designWidth, designHeight, dpi_);
    if (ContentWidth() > clientWidth_)
        SetClientSize(ContentWidth(), clientHeight_); // places the controls again
}

TControl* TForm::FindControl(std::string_view name) const {
    for (TControl* c : members_)
        if (c->Name() == name)
            return c;
    return nullptr;
}

TControl* TForm::ActiveControl() const {
    if (const TFormPeer* peer = FormPeer())
        return peer->FocusedControl();
    return activeControl_;
}

void TForm::SetActiveControl(TControl* control) {
    activeControl_ = control;
    if (TFormPeer* peer = FormPeer(); peer && control)
        peer->Focus(*control);
}

bool TForm::PadPress(TPadButton button) {
    if (PadCommand(button))
        return true;
    TControl* focused = ActiveControl();
    if (const std::optional<TDirection> way = DirectionOf(button)) {
        if (!focused) { // nothing focused yet: the first of the window's tab order
            auto order = [](const TControl* c) {
                return c->TabOrder() < 0 ? std::numeric_limits<int>::max() : c->TabOrder();
            };
            for (TControl* c : members_)
                if (c->TabStop() && (!focused || order(c) < order(focused)))
                    focused = c;
            SetActiveControl(focused);
        } else if (TControl* next = NearestControl(*focused, *way)) {
            SetActiveControl(next);
        }
        return true;
    }
    return focused && focused->PadPress(button);
}

int TForm::PadHintHeight(const std::vector<std::wstring>& items, int width) const {
    std::vector<int> widths(items.size(), 0);
    int lineHeight = Scale(16); // headless, where no text is measured
    if (TFormPeer* peer = FormPeer()) {
        for (size_t i = 0; i < items.size(); ++i)
            std::tie(widths[i], lineHeight) = peer->TextSize(*this, items[i], false);
    }
    const int margin = Scale(cPadHintMargin);
    const std::vector<int> lineOf = FlowHintItems(widths, Scale(cPadHintGap), width - 2 * margin);
    const int lines = lineOf.empty() ? 0 : lineOf.back() + 1;
    return lines * lineHeight + 2 * margin;
}

TButton* TForm::DefaultButton() const {
    for (TControl* c : members_)
        if (auto* button = dynamic_cast<TButton*>(c); button && button->Default())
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
    if (!HandleAllocated())
        return;
    // Placed again now that text can be measured (labels size themselves, a longer translation
    // widens its control and maybe the window), so that the window and each control's window
    // are made at their final place.
    Realign();
    FormPeer()->MakeWindow();
    FormPeer()->CreateControls();
}

namespace {

// Anchors as a layout reads them: one bit an edge.
TAnchors AnchorsFromBits(int bits) {
    return {(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0};
}

// A control's change, waiting until the whole layout has read.
struct TPendingChange {
    TControl* Control;
    TLayoutChange Change;
};

// A control the layout puts into another parent.
struct TMove {
    TControl* Control;
    TControl* Parent;
};

// What the form's controls are before the layout, for the keys its lines leave out.
class TFormBefore final : public TLayoutBefore {
public:
    explicit TFormBefore(const TForm& form) : form_(form) {}
    std::string_view Parent(std::string_view name) const override {
        const TControl* c = form_.FindControl(name);
        const TControl* parent = c ? c->Parent() : nullptr;
        return parent && parent != &form_ ? std::string_view(parent->Name()) : std::string_view();
    }
    bool FillsParent(std::string_view name) const override {
        const TControl* c = form_.FindControl(name);
        return c && c->Align() == alClient;
    }
    bool Default(std::string_view name) const override {
        const auto* button = dynamic_cast<const TButton*>(form_.FindControl(name));
        return button && button->Default();
    }

private:
    const TForm& form_;
};

// The font keys, which the form line has too.
TLayoutChange ReadFontKey(std::string_view key, const TLayoutValue& value) {
    using V = TLayoutChange::TValue;
    if (key == "font")
        return {[](TControl& c, V& v) noexcept { c.SetFontName(std::move(v.Text)); }, value.Text()};
    if (key == "fontheight")
        return {[](TControl& c, V& v) noexcept { c.SetFontHeight(v.Number); }, value.Number()};
    return {};
}

// The keys every control has, but for its place.
TLayoutChange ReadCommonKey(std::string_view key, const TLayoutValue& value) {
    using V = TLayoutChange::TValue;
    if (key == "tab")
        return {[](TControl& c, V& v) noexcept { c.SetTabOrder(v.Number); }, value.Number()};
    if (key == "anchors")
        return {[](TControl& c, V& v) noexcept { c.SetAnchors(AnchorsFromBits(v.Number)); },
                value.Number()};
    if (key == "align")
        return {[](TControl& c, V& v) noexcept { c.SetAlign(TAlign(v.Number)); }, value.Number()};
    return ReadFontKey(key, value);
}

// A control's line: the change of each key, its move when it names another parent, and the place
// it returns (the designed place with the line's left, top, width and height).
TBounds ReadControlLine(std::string_view layout, const TLayoutEntry& entry, TControl& c,
                        std::vector<TPendingChange>& changes, std::vector<TMove>& moves) {
    TBounds bounds = c.DesignBounds();
    for (const TLayoutProperty& property : entry.Properties) {
        const std::string& key = property.Key;
        const TLayoutValue value(layout, entry, property);
        if (key == "parent") {
            TControl* parent = c.Form()->FindControl(property.Value);
            if (parent != c.Parent())
                moves.push_back({&c, parent});
        } else if (key == "left")
            bounds.Left = property.Number;
        else if (key == "top")
            bounds.Top = property.Number;
        else if (key == "width")
            bounds.Width = property.Number;
        else if (key == "height")
            bounds.Height = property.Number;
        else if (TLayoutChange change = ReadCommonKey(key, value))
            changes.push_back({&c, std::move(change)});
        else if (TLayoutChange own = std::as_const(c).ReadLayoutKey(key, value))
            changes.push_back({&c, std::move(own)});
        else
            value.Fail({"key ", key, " does not apply to a ", c.Kind()});
    }
    return bounds;
}

void ReadFormLine(std::string_view layout, const TLayoutEntry& entry, TForm& form,
                  std::vector<TPendingChange>& changes) {
    for (const TLayoutProperty& property : entry.Properties) {
        const TLayoutValue value(layout, entry, property);
        TLayoutChange change = ReadFontKey(property.Key, value);
        if (!change)
            change = std::as_const(form).ReadLayoutKey(property.Key, value);
        if (!change)
            value.Fail({"unknown form key ", property.Key});
        changes.push_back({&form, std::move(change)});
    }
}

// What only the form's classes decide (the rules of the text are CheckLayout's): every line
// describes a control of the form, of its kind, inside one that can hold controls, and every
// control of the form, each of its own name, has a line.
void CheckDescribesForm(std::string_view layout, const std::vector<TLayoutEntry>& entries,
                        const TForm& form) {
    for (size_t i = 1; i < entries.size(); ++i) {
        const TLayoutEntry& e = entries[i];
        const TControl* c = form.FindControl(e.Name);
        if (!c)
            throw TLayoutError(layout, e.Line, {"the form has no control ", e.Name});
        if (e.Kind != c->Kind())
            throw TLayoutError(layout, e.Line, {e.Name, " is a ", c->Kind(), ", not a ", e.Kind});
        const std::string* name = e.Find("parent");
        if (const TControl* parent = name ? form.FindControl(*name) : nullptr;
            parent && !parent->HoldsControls())
            throw TLayoutError(layout, e.Line,
                               {*name, " is a ", parent->Kind(), ", which cannot hold controls"});
    }
    const std::vector<TControl*>& members = form.Members();
    for (size_t i = 0; i < members.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (members[j]->Name() == members[i]->Name()) {
                const TLayoutEntry* line = LineOf(entries, members[i]->Name());
                throw TLayoutError(layout, line ? line->Line : 0,
                                   {"two controls of the form are named ", members[i]->Name()});
            }
    for (const TControl* c : members)
        if (!LineOf(entries, c->Name()))
            throw TLayoutError(layout, 0, {"control ", c->Name(), " is not described"});
}

} // namespace

TLayoutChange TForm::ReadLayoutKey(std::string_view key, const TLayoutValue& value) const {
    using V = TLayoutChange::TValue;
    if (key == "clientwidth")
        return {[](TControl& c, V& v) noexcept {
                    static_cast<TForm&>(c).designClientWidth_ = v.Number;
                },
                value.Number()};
    if (key == "clientheight")
        return {[](TControl& c, V& v) noexcept {
                    static_cast<TForm&>(c).designClientHeight_ = v.Number;
                },
                value.Number()};
    if (key == "position")
        return {[](TControl& c, V& v) noexcept {
                    static_cast<TForm&>(c).Position = TPosition(v.Number);
                },
                value.Number()};
    return TCaptionedControl::ReadLayoutKey(key, value);
}

void TForm::ApplyLayout(std::string_view layoutName) {
    // A form's peers allocate as they mirror a change; without them, nothing below the reading
    // does.
    if (HandleAllocated())
        throw std::logic_error("A layout is applied before the form's window is made");
    const std::string* text = FindLayout(layoutName);
    if (!text)
        throw std::runtime_error("Layout " + std::string(layoutName) + " is not embedded");
    std::vector<TLayoutEntry> entries = ParseLayout(layoutName, *text);
    CheckLayout(layoutName, entries, TFormBefore(*this));
    CheckDescribesForm(layoutName, entries, *this);
    // Every line is read, and every value checked, before anything changes: a layout with an
    // error anywhere leaves the form as it was.
    std::vector<TPendingChange> changes;
    std::vector<TMove> moves;
    std::vector<TBounds> places(entries.size()); // each control line's place, by line
    ReadFormLine(layoutName, entries.front(), *this, changes);
    for (size_t i = 1; i < entries.size(); ++i)
        places[i] =
            ReadControlLine(layoutName, entries[i], *FindControl(entries[i].Name), changes, moves);
    // Whatever the changes and the placing need is allocated here, so that from here on nothing
    // can fail and the form changes whole. No parent can come to hold more children than the
    // form has members: with that room, moving a control in allocates nothing; placing works
    // in room of the same size.
    for (const TMove& move : moves)
        move.Parent->children_.reserve(members_.size());
    flowRoom_.reserve(members_.size());
    // Every moved control leaves its parent before any enters its new one: moved in line order,
    // "A parent=B" on B built inside A would put A inside itself for a moment, although the tree
    // the layout ends with has no circle (checked while reading). A change of a parent, anchors,
    // a font or a caption places the controls again; the layout places them once, at the end.
    [&]() noexcept {
        name_ = std::move(entries.front().Name);
        layingOut_ = true;
        for (const TMove& move : moves)
            move.Control->Detach();
        for (const TMove& move : moves)
            move.Control->Attach(move.Parent);
        for (TPendingChange& pending : changes)
            pending.Change(*pending.Control);
        layingOut_ = false;
        for (size_t i = 1; i < entries.size(); ++i)
            FindControl(entries[i].Name)->design_ = places[i];
        if (designClientWidth_ > 0 || designClientHeight_ > 0) {
            int width = designClientWidth_ > 0 ? Scale(designClientWidth_) : clientWidth_;
            int height = designClientHeight_ > 0 ? Scale(designClientHeight_) : clientHeight_;
            SetClientSize(width, height);
        }
        Realign();
    }();
}

} // namespace ui
