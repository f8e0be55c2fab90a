#include "ui/CheckBox.h"

#include "ui/Application.h"

namespace ui {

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

TLayoutChange TCheckBox::ReadLayoutKey(std::string_view key, const TLayoutValue& value) const {
    if (key == "checked")
        return {[](TControl& c, const TLayoutChange::TValue& v) {
                    static_cast<TCheckBox&>(c).SetCheckedSilently(v.Number != 0);
                },
                value.Bool()};
    return TCaptionedControl::ReadLayoutKey(key, value);
}

} // namespace ui
