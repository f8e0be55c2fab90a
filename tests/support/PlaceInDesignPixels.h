#pragma once

// Where a control is, in the pixels its layout is written in.

#include "ui/Control.h"

// The control's current place scaled back from its window's DPI to design pixels (96 DPI): what
// the layout and its anchors made of the designed place.
ui::TBounds PlaceInDesignPixels(const ui::TControl& control);
