#pragma once

#include "ui/Control.h"

#include <string>

namespace ui {

// A control whose window shows a caption of its own: a label, a button, a check box, a form's
// title. Layouts set it with the key caption, in English, and the control shows it in the
// user's language; the English caption stays known, so that the window can keep the look it was
// designed with around a longer translation.
class TCaptionedControl : public TControl {
public:
    using TControl::TControl;

    // The caption shown.
    const std::wstring& Caption() const { return caption_; }
    void SetCaption(std::wstring caption);
    // The caption the control was designed with: the layout's English text (the shown caption
    // when no layout gave one).
    const std::wstring& DesignedCaption() const { return designed_ ? designedCaption_ : caption_; }
    // Sets the designed caption and shows its translation (made by the caller: setting them
    // allocates nothing).
    void SetDesignedCaption(std::wstring english, std::wstring shown);

    // caption.
    TLayoutChange ReadLayoutKey(std::string_view key, const TLayoutValue& value) const override;

protected:
    // After the caption changed and the peer shows it.
    virtual void CaptionChanged() {}
    // The width of that caption in physical pixels, as the form's window measures it in the
    // control's font for it; 0 headless.
    int CaptionExtent(TTextOf which) const;
    // FitWidth of a control of fixed design width with `chrome` design pixels beside its
    // caption: the designed place for the designed caption (a designed control never moves);
    // for a longer translation, the place grown by as much as the caption grew, or less, down to
    // the caption and the chrome, where the designed room had more to spare.
    int GrowForCaption(int placedWidth, TTextOf which, int chrome) const;

private:
    std::wstring caption_;
    std::wstring designedCaption_;
    bool designed_ = false;
};

} // namespace ui
