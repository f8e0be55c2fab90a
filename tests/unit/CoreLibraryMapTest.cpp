/*
 * Generates maps through the bound library and compares them with the generator called directly,
 * or with other maps from the library. Each comparison rests on a map being repeatable from its
 * seed, sizes and parameters. The library keeps seed and parameters between calls, so a test sets
 * the seed before generating and reloads the parameters after changing the store. The fixture
 * supplies a fresh store and resets that state afterwards.
 */
#include "tests/unit/CoreLibraryFixture.h"
#include "velmoradll/MapGenerator.h"

#include <set>
#include <vector>

using namespace StoreTest;

namespace {

using CoreLibraryMap = CoreLibraryTest;

struct TMap {
    std::vector<coreapi::TDWordPoint> trees;
    std::vector<coreapi::TDWordPoint> waypoints;
};

bool Same(const std::vector<coreapi::TDWordPoint>& a, const std::vector<coreapi::TDWordPoint>& b) {
    // The sizes come first because this form of std::equal reads as many points from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto& p, auto& q) {
               return p.x == q.x && p.z == q.z;
           });
}

// An array that is switched off is still sized but passed as null, so its points stay as resize
// made them and must not be compared.
TMap GenerateThroughLibrary(corelib::TVelmoraDLL& core, int32_t seed, int32_t treeCount,
                            bool withTrees = true, bool withWaypoints = true) {
    core.MAP_UseSeed(seed);
    TMap map;
    map.trees.resize(static_cast<std::size_t>(treeCount));
    map.waypoints.resize(static_cast<std::size_t>(core.MAP_GetWaypointArrayElements(treeCount)));
    core.MAP_GenerateMap(treeCount, 100, 10000, 8000, withTrees ? map.trees.data() : nullptr,
                         withWaypoints ? map.waypoints.data() : nullptr);
    return map;
}

TEST_F(CoreLibraryMap, LibraryGeneratesWhatTheGeneratorDoes) {
    const TMap fromLibrary = GenerateThroughLibrary(Core(), 77, 600);
    velmoradll::TMapGenerator generator;
    generator.UseSeed(77);
    std::vector<velmoradll::TDWordPoint> trees(600);
    std::vector<velmoradll::TDWordPoint> waypoints(velmoradll::TMapGenerator::WaypointCount(600));
    generator.Generate(600, 100, 10000, 8000, trees.data(), waypoints.data());
    ASSERT_EQ(fromLibrary.waypoints.size(), waypoints.size());
    for (std::size_t i = 0; i < trees.size(); ++i)
        ASSERT_TRUE(fromLibrary.trees[i].x == trees[i].x && fromLibrary.trees[i].z == trees[i].z);
    for (std::size_t i = 0; i < waypoints.size(); ++i)
        ASSERT_TRUE(fromLibrary.waypoints[i].x == waypoints[i].x &&
                    fromLibrary.waypoints[i].z == waypoints[i].z);
    // Negative, zero, ordinary and very large counts must give the same answer on both sides.
    for (int32_t n : {-1, 0, 1200, 1 << 30})
        EXPECT_EQ(Core().MAP_GetWaypointArrayElements(n),
                  velmoradll::TMapGenerator::WaypointCount(n));
}

TEST_F(CoreLibraryMap, NullArrayIsSkippedAndTheOtherFilledAlike) {
    const TMap both = GenerateThroughLibrary(Core(), 3, 400);
    const TMap noTrees = GenerateThroughLibrary(Core(), 3, 400, false, true);
    const TMap noWaypoints = GenerateThroughLibrary(Core(), 3, 400, true, false);
    // With one seed the waypoints must not depend on whether the trees were asked for, nor the
    // trees on the waypoints.
    EXPECT_TRUE(Same(noTrees.waypoints, both.waypoints));
    EXPECT_TRUE(Same(noWaypoints.trees, both.trees));
    EXPECT_EQ(Core().MAP_GenerateMap(400, 100, 10000, 8000, nullptr, nullptr), 0);
}

TEST_F(CoreLibraryMap, RandomSeedsAreFreshAndLeaveTheSeedInUse) {
    const TMap before = GenerateThroughLibrary(Core(), 11, 300);
    std::set<int32_t> seeds;
    for (int i = 0; i < 8; ++i) {
        const int32_t seed = Core().MAP_RandomSeed();
        EXPECT_GE(seed, 0);
        seeds.insert(seed);
    }
    // Random seeds may repeat, so the test asks only that the eight are not all equal.
    EXPECT_GT(seeds.size(), 1u);
    std::vector<coreapi::TDWordPoint> trees(300);
    std::vector<coreapi::TDWordPoint> waypoints(Core().MAP_GetWaypointArrayElements(300));
    // No MAP_UseSeed here: the trees equal the earlier ones only if seed 11 is still in use and
    // generating starts from it anew.
    Core().MAP_GenerateMap(300, 100, 10000, 8000, trees.data(), waypoints.data());
    EXPECT_TRUE(Same(trees, before.trees));
}

TEST_F(CoreLibraryMap, ParametersComeFromTheStoreInModeThree) {
    ASSERT_EQ(Core().INI_WriteInt("MapGen32", "pathWiggle", 0, 0), 1);
    // With no wiggle every waypoint has the z of the first, which shows which parameters are in
    // effect.
    auto straight = [&] {
        const TMap map = GenerateThroughLibrary(Core(), 21, 500);
        return std::all_of(map.waypoints.begin(), map.waypoints.end(),
                           [&](auto& w) { return w.z == map.waypoints.front().z; });
    };
    EXPECT_FALSE(straight()); // read only when loaded
    Core().MAP_LoadParameters();
    EXPECT_TRUE(straight());
    // The store still holds the 0, so the waypoints can only wander again if loading in this mode
    // passes it over.
    Core().COR_Initialize(1);
    Core().MAP_LoadParameters();
    EXPECT_FALSE(straight()); // mode 1: the built-in values
}

} // namespace
