#pragma once

// Which control a direction on a controller moves the focus to, by the places the player sees.

#include "ui/Control.h"
#include "ui/PadInput.h"

#include <optional>
#include <span>

namespace ui {

enum class TDirection { Up, Down, Left, Right };

// The direction a controller's button points (the D-pad's, and the stick's as the D-pad), or
// nothing for the other buttons.
std::optional<TDirection> DirectionOf(TPadButton button);

// The index of the place nearest `from` in that direction, or -1 when none lies that way. A
// place lies that way when it starts past the middle of `from` and no more than a quarter of the
// smaller height (width) back over its far edge; of those, one that overlaps `from` across the
// direction (straight below, say) goes before one that does not, and then the nearest counts,
// its distance along the direction weighing more than its offset across it.
int NearestInDirection(const TBounds& from, std::span<const TBounds> places, TDirection way);

// The place of a control in its window's client area, in physical pixels.
TBounds PlaceInWindow(const TControl& control);

// The control of the form the focus moves to from `from`: the nearest in that direction of the
// visible controls Tab stops on, or null at the window's edge.
TControl* NearestControl(const TControl& from, TDirection way);

} // namespace ui
