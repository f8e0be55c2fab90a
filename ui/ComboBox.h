#pragma once

#include "ui/Control.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

// A drop-down list without free text. OnChange fires on a user's selection only.
class TComboBox : public TControl {
public:
    using TControl::TControl;
    static constexpr const char* cKind = "combobox";
    const char* Kind() const override { return cKind; }
    bool TabStop() const override { return true; }

    void Clear();
    void AddItems(const std::vector<std::wstring>& items);
    const std::vector<std::wstring>& Items() const { return items_; }

    // -1: nothing selected.
    int ItemIndex() const { return itemIndex_; }
    // Selects without an event; an index outside the list selects nothing.
    void SetItemIndex(int index);
    // The selected item, or "".
    std::wstring Text() const;
    // The first item equal to text, or -1.
    int IndexOf(std::wstring_view text, bool ignoreCase) const;

    std::function<void()> OnChange;
    // A user's selection: selects and fires OnChange through Dispatch.
    void UserSelect(int index);

    // Whether the list is open. Opening it by code opens the native list as a click on the box
    // does; the native list tells when the user opens or closes it.
    bool DroppedDown() const { return droppedDown_; }
    void SetDroppedDown(bool dropped);
    void UserDroppedDown(bool dropped) { droppedDown_ = dropped; }
    // A opens the list; LB and RB choose the previous and the next item as the Up and Down keys
    // do on the closed list.
    bool PadPress(TPadButton button) override;

private:
    std::vector<std::wstring> items_;
    int itemIndex_ = -1;
    bool droppedDown_ = false;
};

} // namespace ui
