#include "ui/CaptionedControl.h"

#include "translation/Translation.h"
#include "ui/Form.h"

#include <algorithm>

namespace ui {

void TCaptionedControl::SetCaption(std::wstring caption) {
    caption_ = std::move(caption);
    NotifyPeer(TChange::Text);
    CaptionChanged();
}

void TCaptionedControl::SetDesignedCaption(std::wstring english, std::wstring shown) {
    designedCaption_ = std::move(english);
    designed_ = true;
    SetCaption(std::move(shown));
}

int TCaptionedControl::CaptionExtent(TTextOf which) const {
    TFormPeer* window = Form() ? Form()->FormPeer() : nullptr;
    if (!window)
        return 0;
    const bool designed = which == TTextOf::Designed;
    return window->TextSize(*this, designed ? DesignedCaption() : Caption(), designed).first;
}

int TCaptionedControl::GrowForCaption(int placedWidth, TTextOf which, int chrome) const {
    if (which == TTextOf::Designed)
        return placedWidth;
    const int designed = CaptionExtent(TTextOf::Designed);
    const int shown = CaptionExtent(TTextOf::Shown);
    if (shown <= designed)
        return placedWidth;
    return std::max(placedWidth,
                    std::min(shown + Form()->Scale(chrome), placedWidth + shown - designed));
}

TLayoutChange TCaptionedControl::ReadLayoutKey(std::string_view key,
                                               const TLayoutValue& value) const {
    if (key != "caption")
        return {};
    // Translated while reading: the change then only moves both texts into the control.
    return {[](TControl& c, TLayoutChange::TValue& v) noexcept {
                static_cast<TCaptionedControl&>(c).SetDesignedCaption(std::move(v.Text),
                                                                      std::move(v.Shown));
            },
            value.Text(), translation::WideText(value.Raw())};
}

} // namespace ui
