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

    // The control the label names, a sibling in the same window (or null): screen readers read
    // the caption as that control's name. Forgotten when that control goes.
    TControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TControl* control);
    TControl* LabelledControl() const override { return focusControl_; }
    void ForgetControl(const TControl* gone) override;

    // caption, autosize, focuscontrol (a control beside the label, not another label).
    TLayoutSetter LayoutKey(std::string_view key, const TLayoutValue& value) override;

private:
    std::wstring caption_;
    TControl* focusControl_ = nullptr;
};

} // namespace ui
