#pragma once

// What a window shows while a game controller drives it: what its buttons do there.

#include "ui/Control.h"

#include <string>
#include <vector>

namespace ui {

// The hint's items ("A: Select", ...) and where they are shown: physical pixels in the window's
// client area. No items: nothing is shown.
struct TPadHint {
    std::vector<std::wstring> Items;
    TBounds Place;
};

// The items, as wide as itemWidths says, flowed into lines no wider than width with gap between
// two items of a line: the line of each item (0 for the first). An item is never split, and one
// wider than the line has a line of its own.
std::vector<int> FlowHintItems(const std::vector<int>& itemWidths, int gap, int width);

// The room between two items of a line and around the hint's text, in design pixels.
constexpr int cPadHintGap = 16;
constexpr int cPadHintMargin = 4;

} // namespace ui
