#include "ui/CheckBox.h"

#include "ui/Application.h"

namespace ui {

void TCheckBox::SetCaption(std::wstring caption) {
    caption_ = std::move(caption);
    NotifyPeer(TChange::Text);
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

bool TCheckBox::ApplyLayoutKey(std::string_view key, const TLayoutValue& value) {
    if (key == "caption")
        value.Apply([&, caption = value.Text()] { SetCaption(caption); });
    else if (key == "checked")
        value.Apply([&, on = value.Bool()] { SetCheckedSilently(on); });
    else
        return false;
    return true;
}

} // namespace ui
