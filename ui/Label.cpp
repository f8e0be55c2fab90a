#include "ui/Label.h"

namespace ui {

void TLabel::SetCaption(std::wstring caption) {
    caption_ = std::move(caption);
    NotifyPeer(TChange::Caption);
}

} // namespace ui
