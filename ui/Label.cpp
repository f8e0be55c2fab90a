#include "ui/Label.h"

#include "ui/Form.h"

#include <algorithm>

namespace ui {

void TLabel::SetAutoSize(bool on) {
    autoSize_ = on;
    if (Form())
        Form()->Realign();
}

void TLabel::CaptionChanged() {
    if (autoSize_ && Form())
        Form()->Realign();
}

TBounds TLabel::Fit(const TBounds& placed) const {
    TFormPeer* window = Form() ? Form()->FormPeer() : nullptr;
    if (!autoSize_ || !window)
        return placed;
    TBounds fitted = placed;
    fitted.Height = std::max(fitted.Height, window->TextSize(*this, Caption(), false).second);
    return fitted;
}

int TLabel::FitWidth(int placedWidth, TTextOf which) const {
    const int text = autoSize_ ? CaptionExtent(which) : 0;
    return text > 0 ? std::max(placedWidth, text) : placedWidth;
}

void TLabel::SetFocusControl(TControl* control) {
    if (control == focusControl_)
        return;
    focusControl_ = control;
    NotifyStackingOrder();
}

void TLabel::ForgetControl(const TControl* gone) {
    // Quietly: the window is being taken apart or rebuilt, and the next stacking of its children
    // leaves the label in its own place.
    if (focusControl_ == gone)
        focusControl_ = nullptr;
}

TLayoutChange TLabel::ReadLayoutKey(std::string_view key, const TLayoutValue& value) const {
    if (key == "autosize")
        return {[](TControl& c, const TLayoutChange::TValue& v) noexcept {
                    static_cast<TLabel&>(c).SetAutoSize(v.Number != 0);
                },
                value.Bool()};
    if (key != "focuscontrol")
        return TCaptionedControl::ReadLayoutKey(key, value);
    // Screen readers take the label as the name of a control beside it: the same parent once
    // the layout's parents are set, and not another label.
    const TControl& named = value.Control();
    if (dynamic_cast<const TLabel*>(&named))
        value.Fail(
            {"focuscontrol: ", named.Name(), " is a label, not a control ", Name(), " can name"});
    if (value.ParentAfterLayout(named) != value.ParentAfterLayout(*this))
        value.Fail({"focuscontrol: ", named.Name(), " has another parent than ", Name()});
    return {[](TControl& c, const TLayoutChange::TValue& v) noexcept {
                static_cast<TLabel&>(c).SetFocusControl(c.Form()->FindControl(v.Name));
            },
            named.Name()};
}

} // namespace ui
