#include "ui/Flow.h"

#include <algorithm>

namespace ui {

namespace {

bool SameRows(const TBounds& a, const TBounds& b) {
    return a.Top < b.Top + b.Height && b.Top < a.Top + a.Height;
}

// The designed distance of an item's near side from the edge it holds to, and of its far side
// with the designed text (width: the container's).
int Near(const TFlowItem& item, int width) {
    const TBounds& p = item.Placed;
    return item.Edge == TFlowEdge::Left ? p.Left : width - (p.Left + p.Width);
}

int Far(const TFlowItem& item, int width) {
    return Near(item, width) + item.DesignedWidth;
}

// How far each control held to `edge` moves away from it (its Push): a control whose far side is
// no farther than another's near side, on the same rows, pushes that one by its own move plus
// its growth. Controls with the same near distance move as one, taken nearest first (a handful
// of controls: no sorting needed).
void Pushes(std::span<TFlowItem> items, TFlowEdge edge, int width) {
    for (TFlowItem& item : items)
        item.Pushed = false;
    for (;;) {
        int next = 0;
        bool any = false;
        for (const TFlowItem& item : items)
            if (item.Edge == edge && !item.Pushed && (!any || Near(item, width) < next)) {
                next = Near(item, width);
                any = true;
            }
        if (!any)
            return;
        int move = 0;
        for (const TFlowItem& pushed : items)
            if (pushed.Edge == edge && !pushed.Pushed && Near(pushed, width) == next)
                for (const TFlowItem& pusher : items)
                    if (pusher.Pushed && pusher.Edge == edge && Far(pusher, width) <= next &&
                        SameRows(pusher.Placed, pushed.Placed))
                        move =
                            std::max(move, pusher.Push + pusher.ShownWidth - pusher.DesignedWidth);
        for (TFlowItem& item : items)
            if (item.Edge == edge && !item.Pushed && Near(item, width) == next) {
                item.Push = move;
                item.Pushed = true;
            }
    }
}

} // namespace

int Flow(std::span<TFlowItem> items, int designedExtent, int width, int minGap) {
    Pushes(items, TFlowEdge::Left, width);
    Pushes(items, TFlowEdge::Right, width);
    // How far each control reaches from its edge, with its text and as designed.
    int leftShown = 0, leftDesigned = 0, rightShown = 0, rightDesigned = 0;
    bool anyLeft = false, anyRight = false;
    for (TFlowItem& item : items) {
        TBounds& b = item.Bounds;
        b = item.Placed;
        item.ReachShown = item.ReachDesigned = 0;
        if (item.Edge == TFlowEdge::Both)
            continue;
        b.Width = item.ShownWidth;
        const int right = item.Placed.Left + item.Placed.Width;
        if (item.Edge == TFlowEdge::Left) {
            b.Left += item.Push;
            item.ReachShown = b.Left + b.Width;
            item.ReachDesigned = item.Placed.Left + item.DesignedWidth;
            leftShown = std::max(leftShown, item.ReachShown);
            leftDesigned = std::max(leftDesigned, item.ReachDesigned);
            anyLeft = true;
        } else {
            const int distance = width - right;
            b.Left = right - item.Push - b.Width;
            item.ReachShown = distance + item.Push + item.ShownWidth;
            item.ReachDesigned = distance + item.DesignedWidth;
            rightShown = std::max(rightShown, item.ReachShown);
            rightDesigned = std::max(rightDesigned, item.ReachDesigned);
            anyRight = true;
        }
    }
    // The width the controls take with their texts against the one they take as designed.
    int shown = 0, designed = 0;
    if (anyLeft && anyRight) {
        // Each group inside the container, and on shared rows minGap between the groups.
        shown = std::max(leftShown, rightShown);
        designed = std::max(leftDesigned, rightDesigned);
        for (const TFlowItem& left : items)
            for (const TFlowItem& right : items)
                if (left.Edge == TFlowEdge::Left && right.Edge == TFlowEdge::Right &&
                    SameRows(left.Placed, right.Placed)) {
                    shown = std::max(shown, left.ReachShown + minGap + right.ReachShown);
                    designed =
                        std::max(designed, left.ReachDesigned + minGap + right.ReachDesigned);
                }
    } else if (anyLeft) {
        // The designed margin beyond the farthest control stays.
        shown = leftShown + std::max(designedExtent - leftDesigned, 0);
        designed = std::max(designedExtent, leftDesigned);
    } else if (anyRight) {
        shown = rightShown + std::max(designedExtent - rightDesigned, 0);
        designed = std::max(designedExtent, rightDesigned);
    }
    return shown > designed ? shown : 0;
}

} // namespace ui
