#include "ui/PadHint.h"

namespace ui {

std::vector<std::vector<size_t>> FlowHintItems(const std::vector<int>& itemWidths, int gap,
                                               int width) {
    std::vector<std::vector<size_t>> lines;
    int used = 0;
    for (size_t i = 0; i < itemWidths.size(); ++i) {
        if (lines.empty() || used + gap + itemWidths[i] > width) {
            lines.emplace_back();
            used = itemWidths[i];
        } else {
            used += gap + itemWidths[i];
        }
        lines.back().push_back(i);
    }
    return lines;
}

} // namespace ui
