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

TLayoutSetter TCheckBox::LayoutKey(std::string_view key, const TLayoutValue& value) {
    if (key == "caption")
        return [this, caption = value.Text()] { SetCaption(caption); };
    if (key == "checked")
        return [this, on = value.Bool()] { SetCheckedSilently(on); };
    return {};
}

} // namespace ui
