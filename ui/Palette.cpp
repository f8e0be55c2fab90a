#include "ui/Palette.h"

#include <algorithm>
#include <cmath>

namespace ui {

namespace {

// WCAG 2's relative luminance: the sRGB channels made linear, weighted as the eye sees them.
double Luminance(TColor color) {
    const auto linear = [](unsigned channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear((color >> 16) & 0xFF) + 0.7152 * linear((color >> 8) & 0xFF) +
           0.0722 * linear(color & 0xFF);
}

} // namespace

double ContrastRatio(TColor a, TColor b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace ui
