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
        return {[](TControl& c, TLayoutChange::TValue& v) noexcept {
                    static_cast<TLabel&>(c).SetAutoSize(v.Number != 0);
                },
                value.Number()};
    if (key != "focuscontrol")
        return TCaptionedControl::ReadLayoutKey(key, value);
    // A control beside the label that is not a label (CheckLayout).
    return {[](TControl& c, TLayoutChange::TValue& v) noexcept {
                static_cast<TLabel&>(c).SetFocusControl(c.Form()->FindControl(v.Name));
            },
            value.Raw()};
}

} // namespace ui
