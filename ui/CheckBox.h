#pragma once

#include "ui/CaptionedControl.h"

#include <functional>
#include <string>

namespace ui {

// The box a check box draws before its caption, and where its caption starts (the box and the gap
// the window system leaves after it), in design pixels: the layout measures captions and the
// peers draw with the same numbers.
constexpr int cCheckBoxSize = 13;
constexpr int cCheckBoxTextOffset = 18;

// A check box. OnClick fires whenever the state changes, by the user or by code.
class TCheckBox : public TCaptionedControl {
public:
    using TCaptionedControl::TCaptionedControl;
    static constexpr const char* cKind = "checkbox";
    const char* Kind() const override { return cKind; }
    bool TabStop() const override { return true; }

    bool Checked() const { return checked_; }
    // Fires OnClick through Dispatch when the state changes.
    void SetChecked(bool checked);
    // Sets the state without an event (a window loading its designed state).
    void SetCheckedSilently(bool checked);
    std::function<void()> OnClick;
    // A toggles the box, as a click on it does.
    bool PadPress(TPadButton button) override;

    int FitWidth(int placedWidth, TTextOf which) const override;

    // caption, checked (the designed state, set without a click event).
    TLayoutChange ReadLayoutKey(std::string_view key, const TLayoutValue& value) const override;

private:
    bool checked_ = false;
};

} // namespace ui
