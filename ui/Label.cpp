#include "ui/Label.h"

namespace ui {

void TLabel::SetCaption(std::wstring caption) {
    caption_ = std::move(caption);
    NotifyPeer(TChange::Text);
}

void TLabel::SetFocusControl(TControl* control) {
    if (control == focusControl_)
        return;
    focusControl_ = control;
    NotifyStackingOrder();
}

void TLabel::ForgetControl(const TControl* gone) {
    // Quietly: the window is being taken apart or rebuilt, and the next stacking of its children
    // leaves the label in its own place.
    if (focusControl_ == gone)
        focusControl_ = nullptr;
}

TLayoutSetter TLabel::LayoutKey(std::string_view key, const TLayoutValue& value) {
    if (key == "caption")
        return [this, caption = value.Text()] { SetCaption(caption); };
    if (key == "autosize")
        return [this, on = value.Bool()] { AutoSize = on; };
    if (key != "focuscontrol")
        return {};
    // Screen readers take the label as the name of a control beside it: the same parent once
    // the layout's parents are set, and not another label.
    TControl* named = value.Control();
    if (dynamic_cast<const TLabel*>(named))
        value.Fail("focuscontrol: " + named->Name() + " is a label, not a control " + Name() +
                   " can name");
    if (value.ParentAfterLayout(*named) != value.ParentAfterLayout(*this))
        value.Fail("focuscontrol: " + named->Name() + " has another parent than " + Name());
    return [this, named] { SetFocusControl(named); };
}

} // namespace ui
