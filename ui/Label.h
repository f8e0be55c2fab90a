#pragma once

#include "ui/CaptionedControl.h"

#include <string>

namespace ui {

// A line of static text.
class TLabel : public TCaptionedControl {
public:
    using TCaptionedControl::TCaptionedControl;
    static constexpr const char* cKind = "label";
    const char* Kind() const override { return cKind; }

    // With a window, the label grows to fit its caption in its font (a right-anchored one to the
    // left, ui/Flow.h), and its bounds say so; headless there is no font to measure and it keeps
    // its place.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    TBounds Fit(const TBounds& placed) const override;
    int FitWidth(int placedWidth, TTextOf which) const override;

    // The control the label names, a sibling in the same window (or null): screen readers read
    // the caption as that control's name. Forgotten when that control goes.
    void SetFocusControl(TControl* control);
    TControl* LabelledControl() const override { return focusControl_; }
    void ForgetControl(const TControl* gone) override;

    // caption, autosize, focuscontrol (a control beside the label, not another label).
    TLayoutChange ReadLayoutKey(std::string_view key, const TLayoutValue& value) const override;

protected:
    void CaptionChanged() override;

private:
    bool autoSize_ = true;
    TControl* focusControl_ = nullptr;
};

} // namespace ui
