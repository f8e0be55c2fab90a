#pragma once

#include "velmoradll/MapPoint.h"
#include "velmoradll/TreeGrid.h"

#include <cstdint>
#include <vector>

namespace velmoradll {

// The generator's tunables, kept by the game in section "MapGen32" of the store.
struct TMapParameters {
    int32_t pathWiggle = 100;       // "pathWiggle": turn per waypoint, % of the waypoint step
    int32_t pathClearance = 300;    // "pathClearance": trees' distance from the path, % of radius
    int32_t treeSpacing = 300;      // "treeSpacing": distance between tree centres, % of radius
    int32_t placementAttempts = 10; // "placementAttempts": candidate places tried per tree

    // The same values brought into the ranges the generator works with.
    TMapParameters Clamped() const;
};

// The deterministic map generator: the same seed, parameters and arguments give the same map on
// every platform (own pseudo-random numbers, integer arithmetic only).
//
// A map is a path of waypoints across it, from the left edge to the right edge, wandering up and
// down, and trees inside the map, kept off the path (pathClearance) and apart from each other
// (treeSpacing) where the map has room for that. Each tree tries a bounded number of places and
// otherwise takes the best one it found, moved off the path when the map's height allows, so the
// time grows linearly with the tree count.
class TMapGenerator {
public:
    // Waypoints written for a tree count: 16 + treeCount / 50, at most 1024; 16 (the path alone)
    // for a count of 0 or less.
    static int32_t WaypointCount(int32_t treeCount);

    // A fresh seed in [0, 2^31) from the system's random source. Does not change Seed().
    static int32_t RandomSeed();

    void UseSeed(int32_t value) { seed = value; }
    int32_t Seed() const { return seed; }

    void SetParameters(const TMapParameters& value) { parameters = value.Clamped(); }
    const TMapParameters& Parameters() const { return parameters; }

    // Writes exactly max(treeCount, 0) trees (skipped when trees is null) and exactly
    // WaypointCount(treeCount) waypoints (skipped when waypoints is null). Every point lies in
    // 0 <= x < sizeX, 0 <= z < sizeZ; with a size of 0 or less every coordinate is 0. A negative
    // radius counts as 0. Returns the number of trees written. Not for two threads at once: the
    // generator keeps its working memory for the next map.
    int32_t Generate(int32_t treeCount, int32_t treeRadius, int32_t sizeX, int32_t sizeZ,
                     TDWordPoint* trees, TDWordPoint* waypoints);

private:
    int32_t seed = 0;
    TMapParameters parameters;
    TTreeGrid grid;
    std::vector<TDWordPoint> firstPlaces;
};

} // namespace velmoradll
