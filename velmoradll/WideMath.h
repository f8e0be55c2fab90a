#pragma once

#include <cstdint>

namespace velmoradll {

// A 128-bit product of two 64-bit numbers, exact on every compiler (MSVC included) and on both
// Windows targets.
struct TUInt128 {
    uint64_t high;
    uint64_t low;

    friend constexpr bool operator<(TUInt128 a, TUInt128 b) {
        return a.high != b.high ? a.high < b.high : a.low < b.low;
    }
};

// The product in 32-bit halves: what a compiler without a 128-bit type (the 32-bit targets,
// MSVC) computes.
constexpr TUInt128 MultiplyInHalves(uint64_t a, uint64_t b) {
    uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
    uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
    uint64_t lowLow = aLow * bLow;
    uint64_t highLow = aHigh * bLow;
    uint64_t lowHigh = aLow * bHigh;
    uint64_t highHigh = aHigh * bHigh;
    uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFFu) + (lowHigh & 0xFFFFFFFFu);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

constexpr TUInt128 Multiply(uint64_t a, uint64_t b) {
#if defined(__SIZEOF_INT128__)
    __extension__ typedef unsigned __int128 TNative;
    TNative product = static_cast<TNative>(a) * b;
    return {static_cast<uint64_t>(product >> 64), static_cast<uint64_t>(product)};
#else
    return MultiplyInHalves(a, b);
#endif
}

// The largest r with r * r <= n.
constexpr uint64_t SquareRootFloor(uint64_t n) {
    uint64_t low = 0, high = uint64_t{1} << 32;
    while (high - low > 1) {
        uint64_t mid = low + (high - low) / 2;
        if (mid * mid <= n && mid < (uint64_t{1} << 32))
            low = mid;
        else
            high = mid;
    }
    return low;
}

} // namespace velmoradll
