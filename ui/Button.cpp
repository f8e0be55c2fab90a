#include "ui/Button.h"

#include "ui/Application.h"

namespace ui {

void TButton::SetCaption(std::wstring caption) {
    caption_ = std::move(caption);
    NotifyPeer(TChange::Caption);
}

void TButton::SetDefault(bool isDefault) {
    Default = isDefault;
    NotifyPeer(TChange::Default);
}

void TButton::Click() {
    Application().Dispatch(OnClick);
}

} // namespace ui
