#include "ui/CheckBox.h"

#include "ui/Application.h"

namespace ui {

void TCheckBox::SetCaption(std::wstring caption) {
    caption_ = std::move(caption);
    NotifyPeer(TChange::Caption);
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

} // namespace ui
