#include "ui/CheckBox.h"

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PadInput.h"

namespace ui {

namespace {

// A pixel of air after a check box's caption, in design pixels.
constexpr int cCheckBoxTextEnd = 1;

} // namespace

int TCheckBox::FitWidth(int placedWidth, TTextOf which) const {
    return GrowForCaption(placedWidth, which, cCheckBoxTextOffset + cCheckBoxTextEnd);
}

void TCheckBox::SetChecked(bool checked) {
    if (checked == checked_)
        return;
    SetCheckedSilently(checked);
    Application().Dispatch(OnClick);
}

void TCheckBox::SetCheckedSilently(bool checked) {
    checked_ = checked;
    NotifyPeer(TChange::Checked);
}

bool TCheckBox::PadPress(TPadButton button) {
    if (button != TPadButton::A)
        return false;
    SetChecked(!checked_);
    return true;
}

TLayoutChange TCheckBox::ReadLayoutKey(std::string_view key, const TLayoutValue& value) const {
    if (key == "checked")
        return {[](TControl& c, TLayoutChange::TValue& v) noexcept {
                    static_cast<TCheckBox&>(c).SetCheckedSilently(v.Number != 0);
                },
                value.Number()};
    return TCaptionedControl::ReadLayoutKey(key, value);
}

} // namespace ui
