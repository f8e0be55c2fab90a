#pragma once

#include "ui/Control.h"

#include <string>

namespace ui {

// A line of static text.
class TLabel : public TControl {
public:
    using TControl::TControl;
    const char* Kind() const override { return "label"; }

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(std::wstring caption);
    // Natively the label grows to fit its text.
    bool AutoSize = true;

private:
    std::wstring caption_;
};

} // namespace ui
