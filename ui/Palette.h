#pragma once

#include "ui/Color.h"

namespace ui {

// The six colours every window of the launcher is painted in. Each control kind takes its
// colours from here and nowhere else; the artwork and the map keep their own.
struct TPalette {
    TColor Background; // windows, panels, labels and check boxes stand on it
    TColor Surface;    // what is raised from it: push buttons, fields, the list
    TColor Text;
    TColor DimmedText; // text of a control that is disabled
    TColor Border;     // edges of buttons, fields and boxes
    TColor Accent;     // the default button, a ticked box, the focused field, the focus frame

    bool operator==(const TPalette&) const = default;
};

// The launcher's own dark palette, for when Windows asks apps to be dark. Text reads at 7:1 or
// more on both grounds, dimmed text at 4.5:1, edges and the accent at 3:1 (WCAG 2's levels for
// text and for the parts of controls).
constexpr TPalette cDarkPalette{RGBColor(0x20, 0x20, 0x20), RGBColor(0x2D, 0x2D, 0x2D),
                                RGBColor(0xFF, 0xFF, 0xFF), RGBColor(0xA0, 0xA0, 0xA0),
                                RGBColor(0x7A, 0x7A, 0x7A), RGBColor(0x60, 0xCD, 0xFF)};

// WCAG 2's contrast ratio of two colours, from 1 (the same) to 21 (black and white).
double ContrastRatio(TColor a, TColor b);

} // namespace ui
