#pragma once

#include <cstdint>

namespace ui {

// A colour as 0x00RRGGBB, the same layout as a pixel of TBitmap32.
using TColor = uint32_t;

constexpr TColor RGBColor(uint8_t r, uint8_t g, uint8_t b) {
    return (TColor(r) << 16) | (TColor(g) << 8) | TColor(b);
}

constexpr TColor clBlack = RGBColor(0, 0, 0);
constexpr TColor clWhite = RGBColor(255, 255, 255);

} // namespace ui
