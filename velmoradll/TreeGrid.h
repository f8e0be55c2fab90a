#pragma once

#include "velmoradll/MapPoint.h"

#include <cstdint>
#include <vector>

namespace velmoradll {

// The trees placed so far, bucketed in square cells at least the spacing wide, so the nearest
// tree within the spacing is found among the nine cells around a point instead of all trees.
// The grid keeps indices; the points stay in the caller's array.
class TTreeGrid {
public:
    // Empties the grid for a new map (keeping its memory). capacity: how many trees will be
    // added; the cell count stays in proportion to it.
    void Reset(int64_t sizeX, int64_t sizeZ, int64_t spacing, int32_t capacity,
               const TDWordPoint* trees);

    // Squared distance to the nearest tree, or spacing² when none is nearer than the spacing.
    // Stops as soon as a tree at a squared distance of at most enough is seen (the caller has
    // no use for a nearer one), and a crowded neighbourhood is judged on the first trees seen,
    // which bounds the time per call.
    uint64_t NearestSquared(int64_t x, int64_t z, uint64_t enough = 0) const;

    // Adds trees[index], which must not change afterwards.
    void Add(int32_t index);

    int64_t CellSize() const { return cell; }
    int64_t Rows() const { return cellsZ; }
    int64_t RowOf(int64_t z) const { return z / cell; }

private:
    int64_t CellOf(int64_t x, int64_t z) const { return (z / cell + 1) * stride + x / cell + 1; }

    const TDWordPoint* trees = nullptr;
    int64_t cell = 1;
    int64_t cellsX = 1;
    int64_t cellsZ = 1;
    int64_t stride = 3;
    int64_t neighbours[9] = {}; // offsets of the nine cells around a point's cell
    uint64_t spacingSquared = 0;
    std::vector<int32_t> heads; // per cell: its last added tree, or -1
    std::vector<int32_t> next;  // per tree: the tree added before it to the same cell, or -1
};

} // namespace velmoradll
