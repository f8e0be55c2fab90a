#include "ui/Button.h"

#include "ui/Application.h"

namespace ui {

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    NotifyPeer(TChange::Default);
}

void TButton::Click() {
    Application().Dispatch(OnClick);
}

TLayoutChange TButton::ReadLayoutKey(std::string_view key, const TLayoutValue& value) const {
    if (key == "default")
        return {[](TControl& c, const TLayoutChange::TValue& v) {
                    static_cast<TButton&>(c).SetDefault(v.Number != 0);
                },
                value.Bool()};
    return TCaptionedControl::ReadLayoutKey(key, value);
}

} // namespace ui
