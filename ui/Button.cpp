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

TLayoutSetter TButton::LayoutKey(std::string_view key, const TLayoutValue& value) {
    if (key == "caption")
        return [this, caption = value.Text()] { SetCaption(caption); };
    if (key == "default")
        return [this, on = value.Bool()] { SetDefault(on); };
    return {};
}

} // namespace ui
