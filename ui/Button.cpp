#include "ui/Button.h"

#include "ui/Application.h"
#include "ui/Form.h"
#include "ui/PadInput.h"

namespace ui {

namespace {

// Between a button's caption and each of its sides, in design pixels: its 3-D edge and focus
// rectangle, and air.
constexpr int cButtonTextInset = 6;

} // namespace

int TButton::FitWidth(int placedWidth, TTextOf which) const {
    return GrowForCaption(placedWidth, which, 2 * cButtonTextInset);
}

void TButton::SetDefault(bool isDefault) {
    default_ = isDefault;
    NotifyPeer(TChange::Default);
}

void TButton::Click() {
    Application().Dispatch(OnClick);
}

bool TButton::PadPress(TPadButton button) {
    if (button != TPadButton::A)
        return false;
    Click();
    return true;
}

TLayoutChange TButton::ReadLayoutKey(std::string_view key, const TLayoutValue& value) const {
    if (key == "default")
        return {[](TControl& c, TLayoutChange::TValue& v) noexcept {
                    static_cast<TButton&>(c).SetDefault(v.Number != 0);
                },
                value.Number()};
    return TCaptionedControl::ReadLayoutKey(key, value);
}

} // namespace ui
