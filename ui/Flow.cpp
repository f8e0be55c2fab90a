#include "ui/Flow.h"

#include <algorithm>
#include <numeric>

namespace ui {

namespace {

bool SameRows(const TBounds& a, const TBounds& b) {
    return a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

// The distance each control of one edge moves away from that edge. `near(i)` is the designed
// distance of the control's near side from the edge, `far(i)` of its far side with the
// designed text: a control whose far side is no farther than another's near side, on the same
// rows, pushes that one by its own move plus its growth.
template <class Near, class Far>
std::vector<int> Pushes(const std::vector<TFlowItem>& items, TFlowEdge edge, Near near, Far far) {
    std::vector<size_t> order;
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].Edge == edge)
            order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return near(a) < near(b); });
    std::vector<int> push(items.size(), 0);
    for (size_t g = 0; g < order.size();) {
        // A group of controls with the same designed edge moves as one.
        size_t end = g;
        while (end < order.size() && near(order[end]) == near(order[g]))
            ++end;
        int move = 0;
        for (size_t k = g; k < end; ++k)
            for (size_t p = 0; p < g; ++p) {
                const size_t i = order[p], j = order[k];
                if (far(i) <= near(j) && SameRows(items[i].Placed, items[j].Placed))
                    move = std::max(move, push[i] + items[i].ShownWidth - items[i].DesignedWidth);
            }
        for (size_t k = g; k < end; ++k)
            push[order[k]] = move;
        g = end;
    }
    return push;
}

} // namespace

TFlowResult Flow(const std::vector<TFlowItem>& items, int designedExtent, int width, int minGap) {
    auto right = [&](size_t i) { return items[i].Placed.Left + items[i].Placed.Width; };
    const std::vector<int> fromLeft = Pushes(
        items, TFlowEdge::Left, [&](size_t i) { return items[i].Placed.Left; },
        [&](size_t i) { return items[i].Placed.Left + items[i].DesignedWidth; });
    const std::vector<int> fromRight = Pushes(
        items, TFlowEdge::Right, [&](size_t i) { return width - right(i); },
        [&](size_t i) { return width - right(i) + items[i].DesignedWidth; });

    TFlowResult result{std::vector<TBounds>(items.size()), 0};
    // How far each control reaches from its edge, with its text and as designed.
    std::vector<int> reachShown(items.size(), 0), reachDesigned(items.size(), 0);
    int leftShown = 0, leftDesigned = 0, rightShown = 0, rightDesigned = 0;
    bool anyLeft = false, anyRight = false;
    for (size_t i = 0; i < items.size(); ++i) {
        const TFlowItem& item = items[i];
        TBounds& b = result.Bounds[i];
        b = item.Placed;
        if (item.Edge == TFlowEdge::Both)
            continue;
        b.Width = item.ShownWidth;
        if (item.Edge == TFlowEdge::Left) {
            b.Left += fromLeft[i];
            reachShown[i] = b.Left + b.Width;
            reachDesigned[i] = item.Placed.Left + item.DesignedWidth;
            leftShown = std::max(leftShown, reachShown[i]);
            leftDesigned = std::max(leftDesigned, reachDesigned[i]);
            anyLeft = true;
        } else {
            const int distance = width - right(i);
            b.Left = right(i) - fromRight[i] - b.Width;
            reachShown[i] = distance + fromRight[i] + item.ShownWidth;
            reachDesigned[i] = distance + item.DesignedWidth;
            rightShown = std::max(rightShown, reachShown[i]);
            rightDesigned = std::max(rightDesigned, reachDesigned[i]);
            anyRight = true;
        }
    }
    // The width the controls take with their texts against the one they take as designed.
    int shown = 0, designed = 0;
    if (anyLeft && anyRight) {
        // Each group inside the container, and on shared rows minGap between the groups.
        shown = std::max(leftShown, rightShown);
        designed = std::max(leftDesigned, rightDesigned);
        for (size_t i = 0; i < items.size(); ++i)
            for (size_t j = 0; j < items.size(); ++j)
                if (items[i].Edge == TFlowEdge::Left && items[j].Edge == TFlowEdge::Right &&
                    SameRows(items[i].Placed, items[j].Placed)) {
                    shown = std::max(shown, reachShown[i] + minGap + reachShown[j]);
                    designed = std::max(designed, reachDesigned[i] + minGap + reachDesigned[j]);
                }
    } else if (anyLeft) {
        // The designed margin beyond the farthest control stays.
        shown = leftShown + std::max(designedExtent - leftDesigned, 0);
        designed = std::max(designedExtent, leftDesigned);
    } else if (anyRight) {
        shown = rightShown + std::max(designedExtent - rightDesigned, 0);
        designed = std::max(designedExtent, rightDesigned);
    }
    result.NeededWidth = shown > designed ? shown : 0;
    return result;
}

} // namespace ui
