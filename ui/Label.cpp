#include "ui/Label.h"

namespace ui {

void TLabel::SetCaption(std::wstring caption) {
    caption_ = std::move(caption);
    NotifyPeer(TChange::Caption);
}

void TLabel::SetFocusControl(TControl* control) {
    if (control == focusControl_)
        return;
    focusControl_ = control;
    NotifyStackingOrder();
}

} // namespace ui
