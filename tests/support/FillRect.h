#pragma once

// A plain fill of a box of a picture: the yardstick the benchmarks measure the preview's drawing
// against.

#include "ui/Bitmap32.h"
#include "ui/Color.h"

#include <algorithm>
#include <cstdint>

// Fills the box in one colour as GDI's FillRect does: without its right and bottom edge, clipped
// to the picture (any coordinates are safe).
inline void FillRect(ui::TBitmap32& picture, int left, int top, int right, int bottom,
                     ui::TColor color) {
    const int64_t x0 = std::max<int64_t>(left, 0), x1 = std::min<int64_t>(right, picture.Width);
    const int64_t y0 = std::max<int64_t>(top, 0), y1 = std::min<int64_t>(bottom, picture.Height);
    for (int64_t y = y0; y < y1 && x0 < x1; ++y) {
        uint32_t* row = picture.Pixels.data() + y * picture.Width;
        std::fill(row + x0, row + x1, color);
    }
}
