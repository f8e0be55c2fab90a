#pragma once

#include "ui/Control.h"

#include <functional>
#include <string>

namespace ui {

// A push button.
class TButton : public TControl {
public:
    using TControl::TControl;
    const char* Kind() const override { return "button"; }
    bool TabStop() const override { return true; }

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(std::wstring caption);

    // Enter presses the default button.
    bool Default = false;
    void SetDefault(bool isDefault);
    std::function<void()> OnClick;
    // As if the user clicked: fires OnClick through Dispatch.
    void Click();

    // caption, default.
    TLayoutSetter LayoutKey(std::string_view key, const TLayoutValue& value) override;

private:
    std::wstring caption_;
};

} // namespace ui
