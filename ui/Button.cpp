#include "ui/Button.h"

#include "ui/Application.h"

namespace ui {

void TButton::SetCaption(std::wstring caption) {
    caption_ = std::move(caption);
    NotifyPeer(TChange::Text);
}

void TButton::SetDefault(bool isDefault) {
    Default = isDefault;
    NotifyPeer(TChange::Default);
}

void TButton::Click() {
    Application().Dispatch(OnClick);
}

bool TButton::ApplyLayoutKey(std::string_view key, const TLayoutValue& value) {
    if (key == "caption")
        value.Apply([&, caption = value.Text()] { SetCaption(caption); });
    else if (key == "default")
        value.Apply([&, on = value.Bool()] { SetDefault(on); });
    else
        return false;
    return true;
}

} // namespace ui
