#pragma once

#include "velmoradll/MapPoint.h"
#include "velmoradll/Random.h"

#include <cstdint>
#include <vector>

namespace velmoradll {

// Lays count waypoints from the left edge (x = 0) to the right edge (x = sizeX - 1), evenly
// spaced in x, wandering in z by up to wigglePercent of the x step per waypoint and kept within
// the middle three quarters of the map's height. Sizes must be positive.
std::vector<TDWordPoint> LayPath(int32_t count, int64_t sizeX, int64_t sizeZ, int32_t wigglePercent,
                                 TRandom& random);

// Tells whether a point keeps a distance from the path: from every waypoint and from every
// straight stretch between two neighbouring waypoints.
class TPathClearance {
public:
    // waypoints must be ordered by x, as LayPath lays them.
    TPathClearance(const std::vector<TDWordPoint>& waypoints, int64_t distance);

    // At least the clearance away from the path (exact integer geometry).
    bool IsClear(int64_t x, int64_t z) const;

    // A z at this x that is surely clear and lies in [low, high], nearest to z; or -1 if none.
    int64_t ClearZNear(int64_t x, int64_t z, int64_t low, int64_t high) const;

private:
    struct TBucket {
        std::size_t firstStretch;
        int64_t clearAtOrBelow; // z at or below this is clear of the path for every x here
        int64_t clearAtOrAbove; // z at or above this too
    };

    const TBucket& BucketAt(int64_t x) const;
    std::size_t StretchAt(int64_t x) const;
    bool StretchIsClear(std::size_t i, int64_t x, int64_t z) const;

    std::vector<int64_t> xs;
    std::vector<int64_t> zs;
    // Per stretch: lowest and highest z of every stretch that reaches within the clearance of
    // its x range, so most points far from the path are cleared by two comparisons.
    std::vector<int64_t> bandLow;
    std::vector<int64_t> bandHigh;
    std::vector<TBucket> buckets;
    int bucketShift = 0;
    int64_t clearance;
    uint64_t clearanceSquared;
};

} // namespace velmoradll
