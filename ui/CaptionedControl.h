#pragma once

#include "ui/Control.h"

#include <string>

namespace ui {

// A control whose window shows a caption of its own: a label, a button, a check box, a form's
// title. The caption is its Text; layouts set it with the key caption.
class TCaptionedControl : public TControl {
public:
    using TControl::TControl;

    const std::wstring& Caption() const { return caption_; }
    void SetCaption(std::wstring caption);

    // caption.
    TLayoutChange ReadLayoutKey(std::string_view key, const TLayoutValue& value) const override;

protected:
    // After the caption changed and the peer shows it.
    virtual void CaptionChanged() {}

private:
    std::wstring caption_;
};

} // namespace ui
