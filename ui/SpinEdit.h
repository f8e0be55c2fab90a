#pragma once

#include "ui/Control.h"

#include <cstdint>
#include <functional>
#include <string>

namespace ui {

// An integer edit field with up and down arrows. The text is what the user typed; its value is
// SpinValue(text). OnChange fires once for every real change of the text by typing, cutting,
// pasting or setting a different text or value; setting the same text again, or Clear(), fires
// nothing. Stepping adds Increment to the value and saturates at the int32 limits (stepping up
// from 2147483647 stays there); the field has no other bounds. A new field reads "0", so that a
// window whose values could not be read still shows numbers.
class TSpinEdit : public TControl {
public:
    using TControl::TControl;
    static constexpr const char* cKind = "spinedit";
    const char* Kind() const override { return cKind; }
    bool TabStop() const override { return true; }

    const std::wstring& Text() const { return text_; }
    // Fires OnChange iff the text changes.
    void SetText(std::wstring text);
    int32_t Value() const;
    // Writes the decimal text; fires OnChange iff the text changes.
    void SetValue(int32_t value);
    // Empties the text without any event.
    void Clear();

    int32_t Increment = 1;
    void StepUp();
    void StepDown();
    // LB and RB step the value down and up, as the arrows do.
    bool PadPress(TPadButton button) override;

    // step (the Increment).
    TLayoutChange ReadLayoutKey(std::string_view key, const TLayoutValue& value) const override;

    std::function<void()> OnChange;

    // Whether typing the character is allowed: digits, '+', '-', the user's decimal separator
    // (FormatSettings) and control characters other than Enter.
    static bool AcceptsChar(wchar_t c);

    // A character typed that the edit must not take: the native edit types the characters the
    // field accepts itself and reports its text through UserEdited, and hands over only the
    // ones the field rejects and Enter. Enter presses the window's default button; a rejected
    // character, or Enter in a window without one, beeps and changes nothing.
    void UserType(wchar_t c);
    // The edit's text after the user changed it.
    void UserEdited(std::wstring text);

private:
    void Step(int64_t delta);

    std::wstring text_ = L"0";
};

} // namespace ui
