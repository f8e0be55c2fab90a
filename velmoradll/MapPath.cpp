#include "velmoradll/MapPath.h"

#include <algorithm>

namespace velmoradll {

namespace {

constexpr int64_t cBuckets = 1024;

} // namespace

std::vector<TDWordPoint> LayPath(int32_t count, int64_t sizeX, int64_t sizeZ, int32_t wigglePercent,
                                 TRandom& random) {
    std::vector<TDWordPoint> path(static_cast<std::size_t>(std::max(count, 0)));
    if (path.empty())
        return path;
    const int64_t low = sizeZ / 8, high = sizeZ - 1 - sizeZ / 8;
    const int64_t startLow = sizeZ / 4, startHigh = sizeZ - 1 - sizeZ / 4;
    const int64_t last = static_cast<int64_t>(path.size()) - 1;
    const int64_t step = last > 0 ? (sizeX - 1) / last : 0;
    const int64_t maxTurn = step * wigglePercent / 100;
    int64_t z = startLow +
                static_cast<int64_t>(random.Below(static_cast<uint64_t>(startHigh - startLow + 1)));
    for (int64_t i = 0; i <= last; ++i) {
        if (i > 0) {
            z += static_cast<int64_t>(random.Below(static_cast<uint64_t>(2 * maxTurn + 1))) -
                 maxTurn;
            // Bounce off the band's edges rather than creep along them.
            if (z < low)
                z = low + (low - z);
            if (z > high)
                z = high - (z - high);
            z = std::clamp(z, low, high);
        }
        int64_t x = last > 0 ? (sizeX - 1) * i / last : (sizeX - 1) / 2;
        path[static_cast<std::size_t>(i)] = {static_cast<uint32_t>(x), static_cast<uint32_t>(z)};
    }
    return path;
}

TPathClearance::TPathClearance(const std::vector<TDWordPoint>& waypoints, int64_t distance)
    : clearance(distance),
      clearanceSquared(static_cast<uint64_t>(distance) * static_cast<uint64_t>(distance)) {
    for (const TDWordPoint& p : waypoints) {
        xs.push_back(p.x);
        zs.push_back(p.z);
    }
    // Stretch i runs from waypoint i to waypoint i + 1; a single waypoint is a stretch of its own.
    std::size_t stretches = xs.size() > 1 ? xs.size() - 1 : xs.size();
    bandLow.resize(stretches);
    bandHigh.resize(stretches);
    for (std::size_t i = 0; i < stretches; ++i) {
        int64_t left = xs[i] - clearance;
        int64_t right = xs[std::min(i + 1, xs.size() - 1)] + clearance;
        // Waypoints of every stretch that overlaps [left, right]: from the last waypoint before
        // left to the first one after right.
        std::size_t first =
            static_cast<std::size_t>(std::lower_bound(xs.begin(), xs.end(), left) - xs.begin());
        first = first > 0 ? first - 1 : 0;
        std::size_t end =
            static_cast<std::size_t>(std::upper_bound(xs.begin(), xs.end(), right) - xs.begin());
        end = std::min(end + 1, xs.size());
        auto [lo, hi] = std::minmax_element(zs.begin() + static_cast<std::ptrdiff_t>(first),
                                            zs.begin() + static_cast<std::ptrdiff_t>(end));
        bandLow[i] = *lo;
        bandHigh[i] = *hi;
    }
    // Per bucket of x of a power-of-two width: the stretch it begins in, and the band of z
    // within the clearance of any of its points; so most points far from the path are cleared
    // by a shift, a load and two comparisons.
    const int64_t width = xs.empty() ? 0 : xs.back();
    while ((width >> bucketShift) >= cBuckets)
        ++bucketShift;
    buckets.resize(static_cast<std::size_t>(width >> bucketShift) + 1);
    std::size_t stretch = 0;
    for (std::size_t b = 0; b < buckets.size(); ++b) {
        const int64_t start = static_cast<int64_t>(b) << bucketShift;
        while (stretch + 1 < stretches && xs[stretch + 1] <= start)
            ++stretch;
        buckets[b].firstStretch = stretch;
    }
    for (std::size_t b = 0; b < buckets.size(); ++b) {
        const std::size_t last =
            b + 1 < buckets.size() ? buckets[b + 1].firstStretch : stretches - 1;
        int64_t low = bandLow[buckets[b].firstStretch], high = bandHigh[buckets[b].firstStretch];
        for (std::size_t i = buckets[b].firstStretch; i <= last; ++i) {
            low = std::min(low, bandLow[i]);
            high = std::max(high, bandHigh[i]);
        }
        buckets[b].clearAtOrBelow = low - clearance;
        buckets[b].clearAtOrAbove = high + clearance;
    }
}

const TPathClearance::TBucket& TPathClearance::BucketAt(int64_t x) const {
    return buckets[std::min(static_cast<std::size_t>(std::max<int64_t>(x, 0) >> bucketShift),
                            buckets.size() - 1)];
}

std::size_t TPathClearance::StretchAt(int64_t x) const {
    std::size_t i = BucketAt(x).firstStretch;
    while (i + 1 < bandLow.size() && xs[i + 1] <= x)
        ++i;
    return i;
}

bool TPathClearance::StretchIsClear(std::size_t i, int64_t x, int64_t z) const {
    std::size_t j = std::min(i + 1, xs.size() - 1);
    const int64_t ax = xs[i], az = zs[i];
    const int64_t dx = xs[j] - ax, dz = zs[j] - az;
    const int64_t vx = x - ax, vz = z - az;
    auto squared = [](int64_t a, int64_t b) {
        return static_cast<uint64_t>(a * a) + static_cast<uint64_t>(b * b);
    };
    const int64_t along = vx * dx + vz * dz;
    if (along <= 0)
        return squared(vx, vz) >= clearanceSquared;
    const int64_t length = static_cast<int64_t>(squared(dx, dz));
    if (along >= length)
        return squared(x - xs[j], z - zs[j]) >= clearanceSquared;
    // Distance to the line is |cross| / |stretch|: compare cross² with clearance² · length².
    const int64_t cross = vx * dz - vz * dx;
    const uint64_t crossAbs = static_cast<uint64_t>(cross < 0 ? -cross : cross);
    return !(Multiply(crossAbs, crossAbs) <
             Multiply(clearanceSquared, static_cast<uint64_t>(length)));
}

bool TPathClearance::IsClear(int64_t x, int64_t z) const {
    if (xs.empty() || clearance <= 0)
        return true;
    const TBucket& bucket = BucketAt(x);
    if (z <= bucket.clearAtOrBelow || z >= bucket.clearAtOrAbove)
        return true;
    std::size_t first = StretchAt(x - clearance);
    std::size_t last = StretchAt(x + clearance);
    for (std::size_t i = first; i <= last; ++i)
        if (!StretchIsClear(i, x, z))
            return false;
    return true;
}

int64_t TPathClearance::ClearZNear(int64_t x, int64_t z, int64_t low, int64_t high) const {
    if (xs.empty() || clearance <= 0)
        return std::clamp(z, low, high);
    std::size_t at = StretchAt(x);
    const int64_t above = bandLow[at] - clearance; // vertical distance alone keeps it clear
    const int64_t below = bandHigh[at] + clearance;
    const bool aboveFits = above >= low && above <= high;
    const bool belowFits = below >= low && below <= high;
    if (aboveFits && (!belowFits || z - above <= below - z))
        return above;
    if (belowFits)
        return below;
    return -1;
}

} // namespace velmoradll
