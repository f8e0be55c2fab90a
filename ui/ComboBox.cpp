#include "ui/ComboBox.h"

#include "ui/Application.h"
#include "ui/PadInput.h"

#include <cwctype>

namespace ui {

void TComboBox::Clear() {
    items_.clear();
    itemIndex_ = -1;
    NotifyPeer(TChange::Items);
}

void TComboBox::AddItems(const std::vector<std::wstring>& items) {
    items_.insert(items_.end(), items.begin(), items.end());
    NotifyPeer(TChange::Items);
}

void TComboBox::SetItemIndex(int index) {
    itemIndex_ = index >= 0 && index < int(items_.size()) ? index : -1;
    NotifyPeer(TChange::Selection);
}

std::wstring TComboBox::Text() const {
    return itemIndex_ >= 0 ? items_[itemIndex_] : std::wstring();
}

int TComboBox::IndexOf(std::wstring_view text, bool ignoreCase) const {
    auto equal = [&](const std::wstring& item) {
        if (item.size() != text.size())
            return false;
        for (size_t i = 0; i < item.size(); ++i) {
            wchar_t a = item[i], b = text[i];
            if (ignoreCase) {
                a = wchar_t(std::towupper(wint_t(a)));
                b = wchar_t(std::towupper(wint_t(b)));
            }
            if (a != b)
                return false;
        }
        return true;
    };
    for (size_t i = 0; i < items_.size(); ++i)
        if (equal(items_[i]))
            return int(i);
    return -1;
}

void TComboBox::SetDroppedDown(bool dropped) {
    if (dropped == droppedDown_)
        return;
    droppedDown_ = dropped;
    NotifyPeer(TChange::DroppedDown);
}

bool TComboBox::PadPress(TPadButton button) {
    const int count = int(items_.size());
    switch (button) {
    case TPadButton::A:
        SetDroppedDown(true);
        return true;
    case TPadButton::LB:
        // As the Up key: nothing before the first item; with nothing selected, the first.
        if (itemIndex_ != 0 && count > 0)
            UserSelect(itemIndex_ < 0 ? 0 : itemIndex_ - 1);
        return true;
    case TPadButton::RB:
        if (itemIndex_ < count - 1)
            UserSelect(itemIndex_ + 1);
        return true;
    default:
        return false;
    }
}

void TComboBox::UserSelect(int index) {
    SetItemIndex(index);
    Application().Dispatch(OnChange);
}

} // namespace ui
