// Time of one map generation: the largest map the game is tuned for (100,000 trees on a
// 40000 x 40000 map, radius 100) and the launcher's default preview (1200 trees, 10000 x 10000).
#include "velmoradll/MapGenerator.h"

#include <benchmark/benchmark.h>
#include <vector>

using velmoradll::TDWordPoint;
using velmoradll::TMapGenerator;

static void GenerateMap(benchmark::State& state) {
    const auto treeCount = static_cast<int32_t>(state.range(0));
    const auto size = static_cast<int32_t>(state.range(1));
    const int32_t radius = 100;
    std::vector<TDWordPoint> trees(treeCount);
    std::vector<TDWordPoint> waypoints(TMapGenerator::WaypointCount(treeCount));
    TMapGenerator generator;
    int32_t seed = 0;
    for (auto _ : state) {
        generator.UseSeed(seed++);
        benchmark::DoNotOptimize(
            generator.Generate(treeCount, radius, size, size, trees.data(), waypoints.data()));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * treeCount);
}
BENCHMARK(GenerateMap)->Args({100000, 40000})->Args({1200, 10000})->Unit(benchmark::kMillisecond);
