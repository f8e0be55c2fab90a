#pragma once

#include <cstdint>

namespace velmoradll {

// One point of a generated map in map units, laid out as the launcher's TDWordPoint.
struct TDWordPoint {
    uint32_t x;
    uint32_t z;

    friend constexpr bool operator==(const TDWordPoint&, const TDWordPoint&) = default;
};
static_assert(sizeof(TDWordPoint) == 8);

} // namespace velmoradll
