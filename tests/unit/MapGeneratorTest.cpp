#include "velmoradll/MapGenerator.h"

#include "velmoradll/MapPath.h"

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>
#include <vector>

using velmoradll::TDWordPoint;
using velmoradll::TMapGenerator;
using velmoradll::TMapParameters;

namespace {

// One generation into arrays with a guard element on each side, to catch a write out of bounds.
struct TGenerated {
    std::vector<TDWordPoint> trees;
    std::vector<TDWordPoint> waypoints;
    int32_t result;
};

constexpr TDWordPoint cGuard{0xDEADBEEF, 0xFEEDFACE};

bool IsGuard(const TDWordPoint& p) {
    return p.x == cGuard.x && p.z == cGuard.z;
}

TGenerated Generate(int32_t seed, int32_t treeCount, int32_t radius, int32_t sizeX, int32_t sizeZ) {
    TMapGenerator generator;
    generator.UseSeed(seed);
    const std::size_t trees = static_cast<std::size_t>(std::max(treeCount, 0));
    const std::size_t waypoints = static_cast<std::size_t>(TMapGenerator::WaypointCount(treeCount));
    std::vector<TDWordPoint> treeBuffer(trees + 2, cGuard), waypointBuffer(waypoints + 2, cGuard);
    const int32_t result = generator.Generate(treeCount, radius, sizeX, sizeZ,
                                              treeBuffer.data() + 1, waypointBuffer.data() + 1);
    EXPECT_TRUE(IsGuard(treeBuffer.front()) && IsGuard(treeBuffer.back()));
    EXPECT_TRUE(IsGuard(waypointBuffer.front()) && IsGuard(waypointBuffer.back()));
    return {{treeBuffer.begin() + 1, treeBuffer.end() - 1},
            {waypointBuffer.begin() + 1, waypointBuffer.end() - 1},
            result};
}

uint64_t SquaredDistance(const TDWordPoint& a, const TDWordPoint& b) {
    const int64_t dx = int64_t{a.x} - b.x, dz = int64_t{a.z} - b.z;
    return static_cast<uint64_t>(dx * dx + dz * dz);
}

TEST(MapGeneratorWaypoints, CountGrowsWithTreesWithinBounds) {
    const std::pair<int32_t, int32_t> cases[] = {
        {INT_MIN, 16}, {-5, 16},      {0, 16},       {49, 16},       {50, 17},
        {1200, 40},    {50399, 1023}, {50400, 1024}, {100000, 1024}, {INT_MAX, 1024},
    };
    for (auto [trees, waypoints] : cases)
        EXPECT_EQ(TMapGenerator::WaypointCount(trees), waypoints) << trees << " trees";
}

struct TMapCase {
    const char* name;
    int32_t seed, trees, radius, sizeX, sizeZ;
};

class MapGeneratorMaps : public testing::TestWithParam<TMapCase> {};

TEST_P(MapGeneratorMaps, SameSeedSameMapEveryPointInside) {
    const TMapCase& c = GetParam();
    const TGenerated first = Generate(c.seed, c.trees, c.radius, c.sizeX, c.sizeZ);
    const TGenerated again = Generate(c.seed, c.trees, c.radius, c.sizeX, c.sizeZ);
    EXPECT_EQ(first.trees, again.trees);
    EXPECT_EQ(first.waypoints, again.waypoints);
    EXPECT_EQ(first.result, std::max(c.trees, 0));
    for (const auto* points : {&first.trees, &first.waypoints}) {
        for (const TDWordPoint& p : *points) {
            if (c.sizeX <= 0 || c.sizeZ <= 0) {
                ASSERT_TRUE(p.x == 0 && p.z == 0);
                continue;
            }
            ASSERT_LT(p.x, static_cast<uint32_t>(c.sizeX));
            ASSERT_LT(p.z, static_cast<uint32_t>(c.sizeZ));
        }
    }
    if (c.sizeX > 1 && c.sizeZ > 0 && !first.waypoints.empty()) {
        EXPECT_EQ(first.waypoints.front().x, 0u); // the path crosses the whole map
        EXPECT_EQ(first.waypoints.back().x, static_cast<uint32_t>(c.sizeX - 1));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MapGeneratorMaps,
                         testing::Values(TMapCase{"LauncherDefaults", 1, 1200, 100, 10000, 10000},
                                         TMapCase{"NegativeSeedWideMap", -7, 500, 20, 30000, 800},
                                         TMapCase{"MapSmallerThanATree", 5, 100, 100, 10, 10},
                                         TMapCase{"OneByOne", 3, 10, 1, 1, 1},
                                         TMapCase{"CrowdedSmallMap", 9, 20000, 5, 100, 100},
                                         TMapCase{"RadiusZero", 2, 300, 0, 5000, 5000},
                                         TMapCase{"NegativeRadius", 2, 300, -50, 5000, 5000},
                                         TMapCase{"HugeRadius", 4, 300, INT_MAX, 5000, 5000},
                                         TMapCase{"LargestMap", 6, 1000, 100, INT_MAX, INT_MAX},
                                         TMapCase{"NoTrees", 8, 0, 100, 10000, 10000},
                                         TMapCase{"NegativeTrees", 8, -3, 100, 10000, 10000},
                                         TMapCase{"ZeroWidth", 1, 50, 100, 0, 10000},
                                         TMapCase{"NegativeHeight", 1, 50, 100, 10000, -1},
                                         TMapCase{"NegativeEverything", -1, -1, -1, -1, -1}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST(MapGenerator, SeedsGiveDifferentMaps) {
    EXPECT_NE(Generate(1, 100, 100, 10000, 10000).trees, Generate(2, 100, 100, 10000, 10000).trees);
    EXPECT_NE(Generate(1, 100, 100, 10000, 10000).waypoints,
              Generate(2, 100, 100, 10000, 10000).waypoints);
}

TEST(MapGenerator, TreesKeepOffThePathAndApartWhereThereIsRoom) {
    const TMapParameters parameters;
    for (int32_t seed : {0, 1, 12345, -99}) {
        const int32_t radius = 100;
        const TGenerated map = Generate(seed, 200, radius, 10000, 10000);
        const uint64_t clearance = uint64_t{radius} * parameters.pathClearance / 100;
        const uint64_t spacing = uint64_t{radius} * parameters.treeSpacing / 100;
        for (std::size_t i = 0; i < map.trees.size(); ++i) {
            for (const TDWordPoint& w : map.waypoints)
                ASSERT_GE(SquaredDistance(map.trees[i], w), clearance * clearance)
                    << "seed " << seed << " tree " << i;
            for (std::size_t j = 0; j < i; ++j)
                ASSERT_GE(SquaredDistance(map.trees[i], map.trees[j]), spacing * spacing)
                    << "seed " << seed << " trees " << i << ", " << j;
        }
    }
}

TEST(MapGenerator, CrowdedMapStillSpreadsTrees) {
    // 1200 trees of radius 100 on 10000 x 10000 have no room for the wanted spacing; they are
    // still spread evenly: hardly any tree overlaps another by more than half.
    const TGenerated map = Generate(3, 1200, 100, 10000, 10000);
    int closeTrees = 0;
    for (std::size_t i = 0; i < map.trees.size(); ++i)
        for (std::size_t j = 0; j < map.trees.size(); ++j)
            if (i != j && SquaredDistance(map.trees[i], map.trees[j]) < 100 * 100) {
                ++closeTrees;
                break;
            }
    EXPECT_LE(closeTrees, 3) << "of 1200";
}

TEST(MapGenerator, TunablesShapeThePath) {
    TMapGenerator straight;
    straight.SetParameters({.pathWiggle = 0});
    straight.UseSeed(5);
    std::vector<TDWordPoint> trees(100), waypoints(TMapGenerator::WaypointCount(100));
    straight.Generate(100, 50, 8000, 6000, trees.data(), waypoints.data());
    for (const TDWordPoint& w : waypoints)
        EXPECT_EQ(w.z, waypoints.front().z);
    const TGenerated wandering = Generate(5, 100, 50, 8000, 6000);
    EXPECT_NE(wandering.waypoints, waypoints);
}

TEST(MapGenerator, TunablesOutOfRangeAreBroughtIntoRange) {
    TMapGenerator generator;
    generator.SetParameters({-5, 1 << 30, -1, 0});
    const TMapParameters& p = generator.Parameters();
    EXPECT_EQ(p.pathWiggle, 0);
    EXPECT_EQ(p.pathClearance, 10000);
    EXPECT_EQ(p.treeSpacing, 0);
    EXPECT_EQ(p.placementAttempts, 1);
}

// The same map on every platform: a fingerprint of one generation, fixed here, is checked by
// the native and the Windows test runs alike.
TEST(MapGenerator, SameMapOnEveryPlatform) {
    const TGenerated map = Generate(20240601, 1200, 100, 10000, 10000);
    uint64_t hash = 1469598103934665603u;
    for (const auto* points : {&map.trees, &map.waypoints})
        for (const TDWordPoint& p : *points)
            for (uint32_t v : {p.x, p.z})
                hash = (hash ^ v) * 1099511628211u;
    EXPECT_EQ(hash, 12888582789724546472u);
}

struct TClearanceCase {
    int64_t x, z, clearance;
    bool clear;
};

TEST(MapPathClearance, MeasuresTheDistanceToWaypointsAndStretches) {
    const std::vector<TDWordPoint> path{{0, 0}, {100, 0}, {200, 100}};
    const TClearanceCase cases[] = {
        {50, 10, 10, true},    // exactly the clearance above a stretch counts as clear
        {50, 9, 10, false},    // nearer than that
        {150, 50, 10, false},  // on the slanted stretch
        {150, 36, 10, false},  // 9.9 from it
        {150, 35, 10, true},   // 10.6 from it
        {208, 100, 10, false}, // past the last waypoint, 8 from it
        {206, 108, 10, true},  // 10 from the last waypoint
        {-10, 0, 10, true},    // beside the first waypoint
        {100, -9, 10, false},  {5000, 5000, 10, true},
    };
    for (const TClearanceCase& c : cases) {
        velmoradll::TPathClearance clearance(path, c.clearance);
        EXPECT_EQ(clearance.IsClear(c.x, c.z), c.clear) << c.x << ", " << c.z;
    }
}

TEST(MapPathClearance, ClearPlaceNearAPointOnThePathIsClear) {
    const std::vector<TDWordPoint> path{{0, 500}, {100, 520}, {200, 480}, {300, 500}};
    const velmoradll::TPathClearance clearance(path, 50);
    for (int64_t x : {0, 50, 150, 299}) {
        const int64_t z = clearance.ClearZNear(x, 500, 0, 999);
        ASSERT_GE(z, 0);
        EXPECT_TRUE(clearance.IsClear(x, z)) << x << ", " << z;
    }
    EXPECT_EQ(clearance.ClearZNear(150, 500, 450, 550), -1); // no room at this x
}

} // namespace
