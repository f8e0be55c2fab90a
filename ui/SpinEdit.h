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

    // A typed character. The native peer hands over only the characters the field rejects and
    // Enter (the edit types the others itself and reports the text through UserEdited); headless,
    // every character comes here. Rejected ones beep and change nothing. Enter changes nothing
    // either: it presses the window's default button, and in a window without one it is rejected
    // like any other character the field does not take.
    void UserType(wchar_t c);
    // User input, headless: a paste of any text at the caret (replacing the selection).
    void UserPaste(std::wstring text);
    // Removes the selection (Ctrl+X).
    void UserCut();
    void SetSelection(int start, int length);
    // User input, native: the edit control's text after the user changed it.
    void UserEdited(std::wstring text);

private:
    void ReplaceSelection(std::wstring_view text);
    void Step(int64_t delta);

    std::wstring text_ = L"0";
    int selStart_ = 0; // a new native edit has its caret at the start too
    int selLength_ = 0;
};

} // namespace ui
