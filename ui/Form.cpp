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

TAnchors AnchorsValue(const TLayoutValue& value) {
    const std::string& text = value.Raw();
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
            value.Fail({"unknown anchor \"", part, "\""});
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return anchors;
}

TAlign AlignValue(const TLayoutValue& value) {
    return value.OneOf<TAlign>("align",
                               {{"client", alClient}, {"bottom", alBottom}, {"none", alNone}});
}

TPosition PositionValue(const TLayoutValue& value) {
    return value.OneOf<TPosition>("position", {{"screencenter", poScreenCenter},
                                               {"mainformcenter", poMainFormCenter},
                                               {"designed", poDesigned}});
}

// Anchors as a change's number: one bit an edge.
int AnchorBits(const TAnchors& a) {
    return (a.Left ? 1 : 0) | (a.Top ? 2 : 0) | (a.Right ? 4 : 0) | (a.Bottom ? 8 : 0);
}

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

// The font keys, which the form line has too.
TLayoutChange ReadFontKey(std::string_view key, const TLayoutValue& value) {
    using V = TLayoutChange::TValue;
    if (key == "font")
        return {[](TControl& c, const V& v) noexcept { c.SetFontName(v.Text); }, value.Text()};
    if (key == "fontheight")
        return {[](TControl& c, const V& v) noexcept { c.SetFontHeight(v.Number); }, value.Int()};
    return {};
}

// The keys every control has, but for its place.
TLayoutChange ReadCommonKey(std::string_view key, const TLayoutValue& value) {
    using V = TLayoutChange::TValue;
    if (key == "tab")
        return {[](TControl& c, const V& v) noexcept { c.SetTabOrder(v.Number); },
                value.NotNegative()};
    if (key == "anchors")
        return {[](TControl& c, const V& v) noexcept { c.SetAnchors(AnchorsFromBits(v.Number)); },
                AnchorBits(AnchorsValue(value))};
    if (key == "align")
        return {[](TControl& c, const V& v) noexcept { c.SetAlign(TAlign(v.Number)); },
                AlignValue(value)};
    return ReadFontKey(key, value);
}

// A control's line: the change of each key, its move when it names another parent, and the place
// it returns (the designed place with the line's left, top, width and height).
TBounds ReadControlLine(const TLayoutDocument& layout, const TLayoutEntry& entry, TControl& c,
                        std::vector<TPendingChange>& changes, std::vector<TMove>& moves) {
    TBounds bounds = c.DesignBounds();
    for (const TLayoutProperty& property : entry.Properties) {
        const std::string& key = property.Key;
        const TLayoutValue value(layout, entry, key, property.Value);
        if (key == "parent") {
            TControl* parent = layout.Form.FindControl(value.Control().Name());
            if (parent != c.Parent())
                moves.push_back({&c, parent});
        } else if (key == "left")
            bounds.Left = value.Int();
        else if (key == "top")
            bounds.Top = value.Int();
        else if (key == "width")
            bounds.Width = value.NotNegative();
        else if (key == "height")
            bounds.Height = value.NotNegative();
        else if (TLayoutChange change = ReadCommonKey(key, value))
            changes.push_back({&c, std::move(change)});
        else if (TLayoutChange own = std::as_const(c).ReadLayoutKey(key, value))
            changes.push_back({&c, std::move(own)});
        else
            value.Fail({"key ", key, " does not apply to a ", c.Kind()});
    }
    return bounds;
}

void ReadFormLine(const TLayoutDocument& layout, TForm& form,
                  std::vector<TPendingChange>& changes) {
    const TLayoutEntry& entry = layout.Entries.front();
    for (const TLayoutProperty& property : entry.Properties) {
        const std::string& key = property.Key;
        const TLayoutValue value(layout, entry, key, property.Value);
        TLayoutChange change = ReadFontKey(key, value);
        if (!change)
            change = std::as_const(form).ReadLayoutKey(key, value);
        if (!change)
            value.Fail({"unknown form key ", key});
        changes.push_back({&form, std::move(change)});
    }
}

// The line that describes the control (0 when none does).
int LineOf(const TLayoutDocument& layout, const TControl& c) {
    for (const TLayoutEntry& e : layout.Entries)
        if (e.Kind != TForm::cKind && e.Name == c.Name())
            return e.Line;
    return 0;
}

// A parent a control's line names: a control of the form that holds controls, and not the control
// itself or one inside it once the layout is applied.
void CheckParent(const TLayoutDocument& layout, const TLayoutEntry& e, const TControl& c,
                 const std::string& name) {
    const TControl* parent = layout.Form.FindControl(name);
    if (!parent)
        throw TLayoutError(layout.Name, e.Line, {"the form has no control ", name});
    if (parent == &c)
        throw TLayoutError(layout.Name, e.Line, {c.Name(), " cannot be placed inside itself"});
    if (!parent->HoldsControls())
        throw TLayoutError(layout.Name, e.Line,
                           {name, " is a ", parent->Kind(), ", which cannot hold controls"});
    // Up from the parent, as the layout leaves the parents: reaching the control is a circle. A
    // circle that does not pass through this control is found on its own lines.
    const size_t members = layout.Form.Members().size();
    const TControl* above = parent;
    for (size_t steps = 0; above && steps <= members; ++steps) {
        if (above == &c)
            throw TLayoutError(layout.Name, e.Line,
                               {c.Name(), " would be inside ", name, ", which is inside it"});
        above = ParentAfterLayout(layout, *above);
    }
}

// The layout describes the form: a form line first, then every control of the form once, with
// its kind, and no other; every parent it names is a control that can hold it.
void CheckDescribesForm(const TLayoutDocument& layout) {
    const std::vector<TLayoutEntry>& entries = layout.Entries;
    if (entries.empty() || entries.front().Kind != "form")
        throw TLayoutError(layout.Name, 0, {"the first line must describe the form"});
    for (size_t i = 1; i < entries.size(); ++i) {
        const TLayoutEntry& e = entries[i];
        if (e.Kind == "form")
            throw TLayoutError(layout.Name, e.Line, {"a second form line"});
        const TControl* c = layout.Form.FindControl(e.Name);
        if (!c)
            throw TLayoutError(layout.Name, e.Line, {"the form has no control ", e.Name});
        if (e.Kind != c->Kind())
            throw TLayoutError(layout.Name, e.Line,
                               {e.Name, " is a ", c->Kind(), ", not a ", e.Kind});
        for (size_t j = 1; j < i; ++j)
            if (entries[j].Name == e.Name)
                throw TLayoutError(layout.Name, e.Line, {e.Name, " is described twice"});
        if (const std::string* parent = e.Find("parent"))
            CheckParent(layout, e, *c, *parent);
        const std::string* align = e.Find("align");
        const bool placed = e.Find("left") || e.Find("top") || e.Find("width") || e.Find("height");
        if (!placed && (!align || *align == "none"))
            throw TLayoutError(layout.Name, e.Line,
                               {e.Name, " has no place: give it left, top, width and height, or "
                                        "align it"});
    }
    const std::vector<TControl*>& members = layout.Form.Members();
    for (size_t i = 0; i < members.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (members[j]->Name() == members[i]->Name())
                throw TLayoutError(layout.Name, LineOf(layout, *members[i]),
                                   {"two controls of the form are named ", members[i]->Name()});
    for (const TControl* c : layout.Form.Members()) {
        bool described = std::any_of(entries.begin() + 1, entries.end(),
                                     [c](const TLayoutEntry& e) { return e.Name == c->Name(); });
        if (!described)
            throw TLayoutError(layout.Name, 0, {"control ", c->Name(), " is not described"});
    }
}

// What holds for the form as a whole once the layout is applied (each key's value, else the
// control's present state): one default button at most, and no two controls filling one parent.
void CheckWholeForm(const TLayoutDocument& layout) {
    const TControl* defaultButton = nullptr;
    std::vector<const TControl*> filling;
    for (const TLayoutEntry& e : layout.Entries) {
        const TControl* c = layout.Form.FindControl(e.Name);
        if (e.Kind == TForm::cKind || !c)
            continue;
        const auto* button = dynamic_cast<const TButton*>(c);
        const std::string* isDefault = e.Find("default");
        if (isDefault ? TLayoutValue(layout, e, "default", *isDefault).Bool()
                      : button && button->Default()) {
            if (defaultButton)
                throw TLayoutError(
                    layout.Name, e.Line,
                    {"a second default button: ", defaultButton->Name(), " and ", e.Name});
            defaultButton = c;
        }
        const std::string* align = e.Find("align");
        if (align ? AlignValue(TLayoutValue(layout, e, "align", *align)) == alClient
                  : c->Align() == alClient) {
            const TControl* parent = ParentAfterLayout(layout, *c);
            for (const TControl* other : filling)
                if (ParentAfterLayout(layout, *other) == parent)
                    throw TLayoutError(
                        layout.Name, e.Line,
                        {other->Name(), " and ", e.Name, " both fill their parent (align=client)"});
            filling.push_back(c);
        }
    }
}

} // namespace

TLayoutChange TForm::ReadLayoutKey(std::string_view key, const TLayoutValue& value) const {
    using V = TLayoutChange::TValue;
    if (key == "clientwidth")
        return {[](TControl& c, const V& v) noexcept {
                    static_cast<TForm&>(c).designClientWidth_ = v.Number;
                },
                value.NotNegative()};
    if (key == "clientheight")
        return {[](TControl& c, const V& v) noexcept {
                    static_cast<TForm&>(c).designClientHeight_ = v.Number;
                },
                value.NotNegative()};
    if (key == "position")
        return {[](TControl& c, const V& v) noexcept {
                    static_cast<TForm&>(c).Position = TPosition(v.Number);
                },
                PositionValue(value)};
    return TCaptionedControl::ReadLayoutKey(key, value);
}

void TForm::ApplyLayout(std::string_view layoutName) {
    const std::string* text = FindLayout(layoutName);
    if (!text)
        throw std::runtime_error("Layout " + std::string(layoutName) + " is not embedded");
    const std::vector<TLayoutEntry> entries = ParseLayout(layoutName, *text);
    const TLayoutDocument layout{layoutName, entries, *this};
    CheckDescribesForm(layout);
    // Every line is read, and every value checked, before anything changes: a layout with an
    // error anywhere leaves the form as it was.
    std::vector<TPendingChange> changes;
    std::vector<TMove> moves;
    std::vector<TBounds> places(entries.size()); // each control line's place, by line
    ReadFormLine(layout, *this, changes);
    for (size_t i = 1; i < entries.size(); ++i)
        places[i] =
            ReadControlLine(layout, entries[i], *FindControl(entries[i].Name), changes, moves);
    CheckWholeForm(layout);
    std::string name = entries.front().Name;
    // No parent can come to hold more children than the form has members: with that room, moving
    // a control in allocates nothing.
    for (const TMove& move : moves)
        move.Parent->children_.reserve(members_.size());
    // From here on nothing can fail, so the form changes whole. Every moved control leaves its
    // parent before any enters its new one: moved in line order, "A parent=B" on B built inside A
    // would put A inside itself for a moment, although the tree the layout ends with has no
    // circle (checked while reading). A change of a parent, anchors, a font or a caption places
    // the controls again; the layout places them once, at the end.
    [&]() noexcept {
        name_ = std::move(name);
        layingOut_ = true;
        for (const TMove& move : moves)
            move.Control->Detach();
        for (const TMove& move : moves)
            move.Control->Attach(move.Parent);
        for (const TPendingChange& pending : changes)
            pending.Change(*pending.Control);
        layingOut_ = false;
        for (size_t i = 1; i < entries.size(); ++i)
            FindControl(entries[i].Name)->design_ = places[i];
    }();
    NotifyPeer(TChange::Font);
    NotifyPeer(TChange::StackingOrder);
    for (TControl* c : members_)
        if (!c->Controls().empty())
            c->NotifyPeer(TChange::StackingOrder);
    if (designClientWidth_ > 0 || designClientHeight_ > 0) {
        int width = designClientWidth_ > 0 ? Scale(designClientWidth_) : clientWidth_;
        int height = designClientHeight_ > 0 ? Scale(designClientHeight_) : clientHeight_;
        SetClientSize(width, height);
    }
    Realign();
}

} // namespace ui
