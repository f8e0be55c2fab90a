#include "velmoradll/WideMath.h"

#include <cstdint>
#include <gtest/gtest.h>

using namespace velmoradll;

namespace {

// The 32-bit builds (not run here) multiply in halves; the 64-bit builds use the compiler's
// 128-bit type. Both must agree, or the two builds would generate different maps.
TEST(MapGeneratorArithmetic, ProductInHalvesMatchesTheNativeProduct) {
    constexpr uint64_t cMax = ~uint64_t{0};
    const std::pair<uint64_t, uint64_t> cases[] = {
        {0, cMax},
        {1, cMax},
        {cMax, cMax},
        {uint64_t{1} << 32, uint64_t{1} << 32},
        {0xFFFFFFFFu, 0xFFFFFFFFu},
        {0x9E3779B97F4A7C15u, 0xBF58476D1CE4E5B9u},
        {(uint64_t{1} << 62) - 1, (uint64_t{1} << 63) - 1},
        {123456789, 987654321},
    };
    for (auto [a, b] : cases) {
        const TUInt128 halves = MultiplyInHalves(a, b), native = Multiply(a, b);
        EXPECT_EQ(halves.high, native.high) << a << " * " << b;
        EXPECT_EQ(halves.low, native.low) << a << " * " << b;
    }
    EXPECT_EQ(MultiplyInHalves(cMax, cMax).high, cMax - 1);
    EXPECT_EQ(MultiplyInHalves(cMax, cMax).low, 1u);
    EXPECT_TRUE(MultiplyInHalves(2, 3) < MultiplyInHalves(1, 7));
    EXPECT_FALSE(MultiplyInHalves(1, 7) < MultiplyInHalves(7, 1));
}

TEST(MapGeneratorArithmetic, SquareRootRoundsDown) {
    const std::pair<uint64_t, uint64_t> cases[] = {
        {0, 0},
        {1, 1},
        {3, 1},
        {4, 2},
        {15999, 126},
        {16000, 126},
        {16129, 127},
        {~uint64_t{0}, 0xFFFFFFFFu},
        {(uint64_t{1} << 62), uint64_t{1} << 31},
    };
    for (auto [n, root] : cases)
        EXPECT_EQ(SquareRootFloor(n), root) << n;
}

} // namespace
