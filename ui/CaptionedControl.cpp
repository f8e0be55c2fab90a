#include "ui/CaptionedControl.h"

namespace ui {

void TCaptionedControl::SetCaption(std::wstring caption) {
    caption_ = std::move(caption);
    NotifyPeer(TChange::Text);
    CaptionChanged();
}

TLayoutChange TCaptionedControl::ReadLayoutKey(std::string_view key,
                                               const TLayoutValue& value) const {
    if (key != "caption")
        return {};
    return ChangeOf<TCaptionedControl>(
        [caption = value.Text()](TCaptionedControl& c) { c.SetCaption(caption); });
}

} // namespace ui
