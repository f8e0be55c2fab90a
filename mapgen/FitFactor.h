#pragma once

#include <cstdint>
#include <optional>

// The arithmetic behind fitting the preview to the screen: which client size a map asks for at
// a factor, and which factor first makes that size fit, computed without trying each factor.
namespace mapgen {

// The largest whole pixel count that fits in nine tenths of a screen side. A size fits when it
// is not greater than 0.9 × side in floating point (exactly nine tenths fits); for whole
// numbers that is the same as not exceeding the floor of 0.9 × side.
int64_t FitLimit(int screenSide);

// The client width and height the preview asks for: the map divided by the factor (truncating
// toward zero), the height plus the panel below the picture. Saturates instead of overflowing.
int ClientWidthFor(int32_t mapX, int32_t factor);
int ClientHeightFor(int32_t mapZ, int32_t factor, int panelHeight);

// The smallest factor >= start (start >= 1) at which the asked width is at most limitWidth and
// the asked height at most limitHeight; none when no 32-bit factor gets there.
std::optional<int32_t> SmallestFittingFactor(int32_t mapX, int32_t mapZ, int panelHeight,
                                             int64_t limitWidth, int64_t limitHeight,
                                             int32_t start);

// A factor (>= start) from which on the asked size no longer changes: both map sides divided
// by it are 0.
int32_t LargestUsefulFactor(int32_t mapX, int32_t mapZ, int32_t start);

} // namespace mapgen
