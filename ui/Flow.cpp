#include "ui/Flow.h"

#include <algorithm>

namespace ui {

namespace {

bool SameRows(const TBounds& a, const TBounds& b) {
    return a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

// How far each control held to `edge` moves away from it. near[i] is the designed distance of
// the control's near side from the edge, far[i] of its far side with the designed text: a
// control whose far side is no farther than another's near side, on the same rows, pushes that
// one by its own move plus its growth. Controls with the same near distance move as one, taken
// nearest first (a handful of controls: no sorting needed).
std::vector<int> Pushes(const std::vector<TFlowItem>& items, TFlowEdge edge,
                        const std::vector<int>& near, const std::vector<int>& far) {
    const size_t n = items.size();
    std::vector<int> push(n, 0);
    std::vector<bool> done(n, false);
    for (;;) {
        int next = 0;
        bool any = false;
        for (size_t i = 0; i < n; ++i)
            if (items[i].Edge == edge && !done[i] && (!any || near[i] < next)) {
                next = near[i];
                any = true;
            }
        if (!any)
            return push;
        int move = 0;
        for (size_t j = 0; j < n; ++j)
            if (items[j].Edge == edge && !done[j] && near[j] == next)
                for (size_t i = 0; i < n; ++i)
                    if (done[i] && items[i].Edge == edge && far[i] <= next &&
                        SameRows(items[i].Placed, items[j].Placed))
                        move =
                            std::max(move, push[i] + items[i].ShownWidth - items[i].DesignedWidth);
        for (size_t j = 0; j < n; ++j)
            if (items[j].Edge == edge && !done[j] && near[j] == next) {
                push[j] = move;
                done[j] = true;
            }
    }
}

} // namespace

TFlowResult Flow(const std::vector<TFlowItem>& items, int designedExtent, int width, int minGap) {
    const size_t n = items.size();
    std::vector<int> leftNear(n), leftFar(n), rightNear(n), rightFar(n);
    for (size_t i = 0; i < n; ++i) {
        const TBounds& p = items[i].Placed;
        leftNear[i] = p.Left;
        leftFar[i] = p.Left + items[i].DesignedWidth;
        rightNear[i] = width - (p.Left + p.Width);
        rightFar[i] = rightNear[i] + items[i].DesignedWidth;
    }
    const std::vector<int> fromLeft = Pushes(items, TFlowEdge::Left, leftNear, leftFar);
    const std::vector<int> fromRight = Pushes(items, TFlowEdge::Right, rightNear, rightFar);
    auto right = [&](size_t i) { return items[i].Placed.Left + items[i].Placed.Width; };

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
