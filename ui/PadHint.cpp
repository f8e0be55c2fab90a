#include "ui/PadHint.h"

namespace ui {

std::vector<int> FlowHintItems(const std::vector<int>& itemWidths, int gap, int width) {
    std::vector<int> lineOf;
    int line = -1, used = 0;
    for (size_t i = 0; i < itemWidths.size(); ++i) {
        if (line < 0 || used + gap + itemWidths[i] > width) {
            ++line;
            used = itemWidths[i];
        } else {
            used += gap + itemWidths[i];
        }
        lineOf.push_back(line);
    }
    return lineOf;
}

} // namespace ui
