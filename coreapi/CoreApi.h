#pragma once

// The types of the core library's C interface, in one place for both of its sides: the binding
// that calls the library (corelib/) and our stand-in that implements it (velmoradll/). One type
// on both sides also keeps each call through a bound pointer a call of the function's own type.

#include <cstdint>

#if defined(_WIN32)
#define VELMORA_CDECL __cdecl
#else
#define VELMORA_CDECL
#endif

namespace coreapi {

// One point of the generated map, in map units.
struct TDWordPoint {
    uint32_t x; // map x coordinate (preview's horizontal axis)
    uint32_t z; // map z coordinate (preview's vertical axis, downwards)

    friend constexpr bool operator==(const TDWordPoint&, const TDWordPoint&) = default;
};
static_assert(sizeof(TDWordPoint) == 8);

} // namespace coreapi
