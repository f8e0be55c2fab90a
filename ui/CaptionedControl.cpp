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
    return {[](TControl& c, const TLayoutChange::TValue& v) {
                static_cast<TCaptionedControl&>(c).SetCaption(v.Text);
            },
            value.Text()};
}

} // namespace ui
