#pragma once

#include "ui/Control.h"

#include <functional>
#include <string>

namespace ui {

// A check box. OnClick fires whenever the state changes, by the user or by code.
class TCheckBox : public TControl {
public:
    using TControl::TControl;
    const char* Kind() const override { return "checkbox"; }
    bool TabStop() const override { return true; }

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(std::wstring caption);

    bool Checked() const { return checked_; }
    // Fires OnClick through Dispatch when the state changes.
    void SetChecked(bool checked);
    // Sets the state without an event (a window loading its designed state).
    void SetCheckedSilently(bool checked);
    // A user's click: toggles.
    void Click() { SetChecked(!checked_); }
    std::function<void()> OnClick;

    // caption, checked (the designed state, set without a click event).
    TLayoutSetter LayoutKey(std::string_view key, const TLayoutValue& value) override;

private:
    std::wstring caption_;
    bool checked_ = false;
};

} // namespace ui
