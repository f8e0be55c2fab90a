/*
 * Converts a length between DPIs in 64 bits, so the product cannot overflow before the clamp.
 */
#include "ui/Dpi.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace ui {

int ScaleForDpi(int value, int toDpi, int fromDpi) {
    const int64_t product = int64_t(value) * toDpi;
    // 5 at 144 DPI gives (720 + 48) / 96 = 8, and -5 gives -8.
    const int64_t half = fromDpi / 2;
    const int64_t result = product >= 0 ? (product + half) / fromDpi : (product - half) / fromDpi;
    return int(std::clamp<int64_t>(result, INT_MIN, INT_MAX));
}

} // namespace ui
