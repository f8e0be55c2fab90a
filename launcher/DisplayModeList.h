#pragma once

// The main window's resolution list: the modes the primary display reports, as texts
// "WIDTHxHEIGHTxBITS", one entry per text, in numeric order.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace platform {
class TDisplayAdapter;
}

// One display mode: size in pixels and colour depth in bits per pixel.
struct TDisplayMode {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t Bits = 0;

    // The display-mode text "%dx%dx%d" (width, height, bits), e.g. "1920x1080x32": what the list
    // shows, what the stored resolution is matched against, and the key of duplicates.
    std::wstring ToString() const;
};

// Negative, zero or positive as l orders before, with or after r: by width, then height, then
// bits, numerically ascending.
int CompareDisplayModes(const TDisplayMode& l, const TDisplayMode& r);

// Appends the distinct mode texts of the primary adapter (of the current display device when
// no adapter is flagged primary), in numeric order, after the entries the list already holds.
// Modes without a width or a height are left out.
void ListDisplayModes(std::vector<std::wstring>& list, platform::TDisplayAdapter& adapter);
void ListDisplayModes(std::vector<std::wstring>& list);

// What the list offers when the adapter reports no usable mode, in the list's order.
extern const std::array<const wchar_t*, 18> cFallbackDisplayModes;
