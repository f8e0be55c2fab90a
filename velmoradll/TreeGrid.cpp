#include "velmoradll/TreeGrid.h"

#include <algorithm>

namespace velmoradll {

namespace {

// Trees looked at per query before the neighbourhood counts as crowded.
constexpr int cScanBudget = 48;

// Upper bound of cells, so a small spacing on a large map does not allocate a huge grid.
constexpr int64_t cMaxCells = int64_t{1} << 22;

} // namespace

void TTreeGrid::Reset(int64_t sizeX, int64_t sizeZ, int64_t spacing, int32_t capacity,
                      const TDWordPoint* points) {
    trees = points;
    spacingSquared = static_cast<uint64_t>(spacing) * static_cast<uint64_t>(spacing);
    const int64_t maxCells = std::clamp(int64_t{4} * capacity, int64_t{1024}, cMaxCells);
    cell = std::max<int64_t>(spacing, 1);
    for (;;) {
        cellsX = (sizeX + cell - 1) / cell;
        cellsZ = (sizeZ + cell - 1) / cell;
        if (cellsX * cellsZ <= maxCells)
            break;
        cell *= 2;
    }
    // A border of empty cells around the map spares the bounds checks.
    stride = cellsX + 2;
    heads.assign(static_cast<std::size_t>(stride * (cellsZ + 2)), -1);
    next.resize(static_cast<std::size_t>(std::max(capacity, 0)));
    // The point's own cell first: the likeliest place of a tree that is too near.
    const int64_t order[9] = {0,           -1,          1,          -stride,   stride,
                              -stride - 1, -stride + 1, stride - 1, stride + 1};
    std::copy(std::begin(order), std::end(order), std::begin(neighbours));
}

uint64_t TTreeGrid::NearestSquared(int64_t x, int64_t z, uint64_t enough) const {
    uint64_t nearest = spacingSquared;
    const int64_t at = CellOf(x, z);
    int budget = cScanBudget;
    for (int64_t offset : neighbours) {
        for (int32_t i = heads[static_cast<std::size_t>(at + offset)]; i >= 0;
             i = next[static_cast<std::size_t>(i)]) {
            const int64_t dx = int64_t{trees[i].x} - x, dz = int64_t{trees[i].z} - z;
            nearest =
                std::min(nearest, static_cast<uint64_t>(dx * dx) + static_cast<uint64_t>(dz * dz));
            if (nearest <= enough || --budget == 0)
                return nearest;
        }
    }
    return nearest;
}

void TTreeGrid::Add(int32_t index) {
    const std::size_t at = static_cast<std::size_t>(CellOf(trees[index].x, trees[index].z));
    next[static_cast<std::size_t>(index)] = heads[at];
    heads[at] = index;
}

} // namespace velmoradll
