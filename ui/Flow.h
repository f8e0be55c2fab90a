#pragma once

#include "ui/Control.h"

#include <span>

namespace ui {

// Which edge of its container a control in a flow holds to.
enum class TFlowEdge { Left, Right, Both };

// One control of a container, as the flow sees it: where its anchors put it and how wide its
// text makes it, with the text it was designed with (English) and with the text it shows.
struct TFlowItem {
    TBounds Placed;    // physical, from the anchors alone
    int DesignedWidth; // at least Placed.Width
    int ShownWidth;    // at least Placed.Width
    TFlowEdge Edge;
    TBounds Bounds = {}; // where Flow places it
    // Flow's own working state, kept with each item so that placing allocates nothing.
    int Push = 0;
    bool Pushed = false;
    int ReachShown = 0, ReachDesigned = 0;
};

// Places the controls of one container so that a text longer than the designed one gets its
// room without covering a neighbour, keeping the designed look: a control that grows pushes the
// controls beyond it on its rows (those it overlaps vertically) by its growth, away from the
// edge it holds to, keeping each designed gap; controls with the same designed edge stay
// aligned; a control that holds to both edges keeps its place. With the designed texts nothing
// moves. The needed width is what the pushed controls take with the designed margin beyond
// them (designedExtent is the container's designed width, physical); between controls held to
// opposite edges at least minGap stays free. A window never narrows for a shorter text. Sets each
// item's Bounds and returns the container's smallest width that keeps the design's look with the
// texts shown, when that is more than the designed texts need; else 0. It allocates nothing.
int Flow(std::span<TFlowItem> items, int designedExtent, int width, int minGap);

} // namespace ui
