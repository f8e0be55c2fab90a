#include "velmoradll/MapGenerator.h"

#include "velmoradll/MapPath.h"
#include "velmoradll/Random.h"
#include "velmoradll/TreeGrid.h"

#include <algorithm>
#include <new>
#include <random>
#include <utility>
#include <vector>

namespace velmoradll {

namespace {

constexpr int32_t cBaseWaypoints = 16;
constexpr int32_t cTreesPerWaypoint = 50;
constexpr int32_t cMaxWaypoints = 1024;

// The spacing aimed for when the map is crowded, in tenths of the spacing that would fill it.
constexpr uint64_t cRoomTenths = 6;

// Distances beyond the largest map only cost range.
constexpr int64_t cMaxDistance = int64_t{1} << 31;

// Separate streams, so the path's shape does not depend on how trees consume numbers.
enum class TStream : uint64_t { Path = 1, Trees = 2 };

TRandom StreamOf(int32_t seed, TStream stream) {
    return TRandom(static_cast<uint64_t>(static_cast<uint32_t>(seed)) |
                   (static_cast<uint64_t>(stream) << 32));
}

int64_t Percent(int64_t value, int32_t percent) {
    return std::min(value * percent / 100, cMaxDistance);
}

// One place tried for a tree.
struct TCandidate {
    int64_t x = 0;
    int64_t z = 0;
    bool clearOfPath = false;
    uint64_t nearestSquared = 0;

    bool BetterThan(const TCandidate& other) const {
        if (clearOfPath != other.clearOfPath)
            return clearOfPath;
        return nearestSquared > other.nearestSquared;
    }
};

// Low and span of the coordinates a tree may take along one axis: a radius away from the edges
// when the map has room for it.
struct TRange {
    int64_t low;
    int64_t span;
};

TRange TreeRange(int64_t size, int64_t radius) {
    int64_t margin = std::min(radius, (size - 1) / 2);
    return {margin, size - 2 * margin};
}

void FillZero(TDWordPoint* points, int32_t count) {
    if (points)
        std::fill(points, points + std::max(count, 0), TDWordPoint{0, 0});
}

} // namespace

TMapParameters TMapParameters::Clamped() const {
    return {std::clamp(pathWiggle, 0, 400), std::clamp(pathClearance, 0, 10000),
            std::clamp(treeSpacing, 0, 10000), std::clamp(placementAttempts, 1, 64)};
}

int32_t TMapGenerator::WaypointCount(int32_t treeCount) {
    return std::min(cBaseWaypoints + std::max(treeCount, 0) / cTreesPerWaypoint, cMaxWaypoints);
}

int32_t TMapGenerator::RandomSeed() {
    std::random_device source;
    return static_cast<int32_t>(source() & 0x7FFFFFFFu);
}

int32_t TMapGenerator::Generate(int32_t treeCount, int32_t treeRadius, int32_t sizeX, int32_t sizeZ,
                                TDWordPoint* trees, TDWordPoint* waypoints) {
    const int32_t waypointCount = WaypointCount(treeCount);
    const int32_t written = trees ? std::max(treeCount, 0) : 0;
    if (sizeX <= 0 || sizeZ <= 0) {
        FillZero(trees, treeCount);
        FillZero(waypoints, waypointCount);
        return written;
    }
    const int64_t radius = std::max(treeRadius, 0);

    TRandom pathRandom = StreamOf(seed, TStream::Path);
    const std::vector<TDWordPoint> path =
        LayPath(waypointCount, sizeX, sizeZ, parameters.pathWiggle, pathRandom);
    if (waypoints)
        std::copy(path.begin(), path.end(), waypoints);
    if (written == 0)
        return 0;

    const TPathClearance clearance(path, Percent(radius, parameters.pathClearance));
    const TRange rangeX = TreeRange(sizeX, radius), rangeZ = TreeRange(sizeZ, radius);
    TRandom random = StreamOf(seed, TStream::Trees);
    auto draw = [&](TRange zRange) {
        TCandidate c;
        c.x = rangeX.low + static_cast<int64_t>(random.Below(static_cast<uint64_t>(rangeX.span)));
        c.z = zRange.low + static_cast<int64_t>(random.Below(static_cast<uint64_t>(zRange.span)));
        c.clearOfPath = clearance.IsClear(c.x, c.z);
        return c;
    };

    // A tree's first place: anywhere on the map, off the path; moved off it when no place
    // drawn was, unless the map's height leaves no room beside the path.
    bool someOnPath = false;
    auto firstPlace = [&] {
        TCandidate c = draw(rangeZ);
        for (int32_t attempt = 1; attempt < parameters.placementAttempts && !c.clearOfPath;
             ++attempt)
            c = draw(rangeZ);
        if (!c.clearOfPath) {
            const int64_t z =
                clearance.ClearZNear(c.x, c.z, rangeZ.low, rangeZ.low + rangeZ.span - 1);
            if (z >= 0)
                c.z = z;
            else
                someOnPath = true;
        }
        return TDWordPoint{static_cast<uint32_t>(c.x), static_cast<uint32_t>(c.z)};
    };

    // Where the map has no room for the wanted spacing, aim for the spacing it has room for:
    // keeps trees spread evenly, and keeps the grid's cells from filling up.
    const uint64_t room = SquareRootFloor(static_cast<uint64_t>(rangeX.span * rangeZ.span) /
                                          static_cast<uint64_t>(written)) *
                          cRoomTenths / 10;
    const int64_t spacing =
        std::min(Percent(radius, parameters.treeSpacing), static_cast<int64_t>(room));
    std::vector<int32_t> rowCursor;
    bool keepApart = spacing > 0;
    if (keepApart) {
        try {
            grid.Reset(sizeX, sizeZ, spacing, written, trees);
            rowCursor.assign(static_cast<std::size_t>(grid.Rows()), 0);
            firstPlaces.resize(static_cast<std::size_t>(written));
        } catch (const std::bad_alloc&) {
            keepApart = false; // no memory to keep trees apart: the first places stay
        }
    }
    if (!keepApart) {
        for (int32_t i = 0; i < written; ++i)
            trees[i] = firstPlace();
        return written;
    }

    // Trees settle one grid row after the other (the first places ordered by row), so the
    // neighbourhood each one is checked against is still in the cache.
    for (TDWordPoint& p : firstPlaces) {
        p = firstPlace();
        ++rowCursor[static_cast<std::size_t>(grid.RowOf(p.z))];
    }
    int32_t rowStart = 0;
    for (int32_t& cursor : rowCursor)
        rowStart += std::exchange(cursor, rowStart);
    for (const TDWordPoint& p : firstPlaces)
        trees[rowCursor[static_cast<std::size_t>(grid.RowOf(p.z))]++] = p;

    // A tree whose first place is too near others tries other places, first along its row
    // (near in memory too), then anywhere (the path may block most of its row), and keeps the
    // best place it found.
    const uint64_t spacingSquared = static_cast<uint64_t>(spacing) * static_cast<uint64_t>(spacing);
    for (int32_t i = 0; i < written; ++i) {
        TCandidate best;
        best.x = trees[i].x;
        best.z = trees[i].z;
        best.clearOfPath = !someOnPath || clearance.IsClear(best.x, best.z);
        best.nearestSquared = grid.NearestSquared(best.x, best.z);
        const int64_t row = grid.RowOf(best.z);
        const int64_t rowLow = std::max(row * grid.CellSize(), rangeZ.low);
        const int64_t rowHigh = std::min((row + 1) * grid.CellSize(), rangeZ.low + rangeZ.span);
        for (int32_t attempt = 1; attempt < parameters.placementAttempts &&
                                  !(best.clearOfPath && best.nearestSquared >= spacingSquared);
             ++attempt) {
            TCandidate c =
                draw(attempt * 2 < parameters.placementAttempts ? TRange{rowLow, rowHigh - rowLow}
                                                                : rangeZ);
            if (best.clearOfPath && !c.clearOfPath)
                continue; // can be neither taken nor better than the best so far
            // A candidate no farther from its neighbours than the best one cannot beat it.
            const uint64_t enough = c.clearOfPath == best.clearOfPath ? best.nearestSquared : 0;
            c.nearestSquared = grid.NearestSquared(c.x, c.z, enough);
            if (c.BetterThan(best))
                best = c;
        }
        trees[i] = {static_cast<uint32_t>(best.x), static_cast<uint32_t>(best.z)};
        grid.Add(i);
    }
    return written;
}

} // namespace velmoradll
