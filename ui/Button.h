#pragma once

#include "ui/CaptionedControl.h"

#include <functional>
#include <string>

namespace ui {

// A push button.
class TButton : public TCaptionedControl {
public:
    using TCaptionedControl::TCaptionedControl;
    static constexpr const char* cKind = "button";
    const char* Kind() const override { return cKind; }
    bool TabStop() const override { return true; }

    // Enter presses the default button.
    bool Default() const { return default_; }
    void SetDefault(bool isDefault);
    std::function<void()> OnClick;
    // As if the user clicked: fires OnClick through Dispatch.
    void Click();
    // A clicks the button.
    bool PadPress(TPadButton button) override;

    int FitWidth(int placedWidth, TTextOf which) const override;

    // caption, default.
    TLayoutChange ReadLayoutKey(std::string_view key, const TLayoutValue& value) const override;

private:
    bool default_ = false;
};

} // namespace ui
