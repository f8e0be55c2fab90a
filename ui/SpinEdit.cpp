#include "ui/SpinEdit.h"

#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/Form.h"
#include "ui/FormatSettings.h"
#include "ui/IntegerText.h"
#include "ui/PadInput.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <limits>

namespace ui {

void TSpinEdit::SetText(std::wstring text) {
    if (text == text_)
        return;
    text_ = std::move(text);
    NotifyPeer(TChange::Text);
    Application().Dispatch(OnChange);
}

int32_t TSpinEdit::Value() const {
    return SpinValue(text_);
}

void TSpinEdit::SetValue(int32_t value) {
    // std::to_chars rather than std::to_wstring: the wide printf behind the latter brings the
    // whole floating-point formatter into the program.
    char digits[12]; // "-2147483648"
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    SetText(std::wstring(digits, end));
}

void TSpinEdit::Clear() {
    text_.clear();
    NotifyPeer(TChange::Text);
}

void TSpinEdit::Step(int64_t delta) {
    SetValue(
        int32_t(std::clamp<int64_t>(int64_t(Value()) + delta, std::numeric_limits<int32_t>::min(),
                                    std::numeric_limits<int32_t>::max())));
}

bool TSpinEdit::PadPress(TPadButton button) {
    if (button != TPadButton::LB && button != TPadButton::RB)
        return false;
    Application().Dispatch([this, button] { button == TPadButton::RB ? StepUp() : StepDown(); });
    return true;
}

void TSpinEdit::StepUp() {
    Step(Increment);
}

void TSpinEdit::StepDown() {
    Step(-int64_t(Increment));
}

TLayoutChange TSpinEdit::ReadLayoutKey(std::string_view key, const TLayoutValue& value) const {
    if (key != "step")
        return {};
    return {[](TControl& c, TLayoutChange::TValue& v) noexcept {
                static_cast<TSpinEdit&>(c).Increment = v.Number;
            },
            value.Number()};
}

bool TSpinEdit::AcceptsChar(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return true;
    if (c == L'+' || c == L'-' || c == FormatSettings().DecimalSeparator)
        return true;
    // Control characters are editing keys (backspace, Ctrl+C/V/X); Enter is not.
    return c < 32 && c != L'\r';
}

void TSpinEdit::UserType(wchar_t c) {
    if (c == L'\r') {
        // As in a dialog: Enter presses the window's default button. A window without one has
        // no use for it, and the field refuses it like any other key it does not take.
        if (TForm* form = Form()) {
            if (TButton* button = form->DefaultButton()) {
                button->Click();
                return;
            }
        }
    }
    Application().Beep();
}

void TSpinEdit::UserEdited(std::wstring text) {
    if (text == text_)
        return;
    // The native control already shows this text: only the portable state and the event.
    text_ = std::move(text);
    Application().Dispatch(OnChange);
}

} // namespace ui
