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
    const auto [width, height] = window->TextSize(*this, Caption());
    TBounds fitted = placed;
    if (width > fitted.Width) {
        if (Anchors().Right && !Anchors().Left)
            fitted.Left -= width - fitted.Width;
        fitted.Width = width;
    }
    fitted.Height = std::max(fitted.Height, height);
    return fitted;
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
        return {[](TControl& c, const TLayoutChange::TValue& v) {
                    static_cast<TLabel&>(c).SetAutoSize(v.Number != 0);
                },
                value.Bool()};
    if (key != "focuscontrol")
        return TCaptionedControl::ReadLayoutKey(key, value);
    // Screen readers take the label as the name of a control beside it: the same parent once
    // the layout's parents are set, and not another label.
    const TControl& named = value.Control();
    if (dynamic_cast<const TLabel*>(&named))
        value.Fail("focuscontrol: " + named.Name() + " is a label, not a control " + Name() +
                   " can name");
    if (value.ParentAfterLayout(named) != value.ParentAfterLayout(*this))
        value.Fail("focuscontrol: " + named.Name() + " has another parent than " + Name());
    return {[](TControl& c, const TLayoutChange::TValue& v) {
                static_cast<TLabel&>(c).SetFocusControl(c.Form()->FindControl(v.Name));
            },
            named.Name()};
}

} // namespace ui
