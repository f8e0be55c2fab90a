#include "mapgen/FitFactor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace mapgen {

namespace {

constexpr int64_t cMaxFactor = std::numeric_limits<int32_t>::max();

int Saturate(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// The smallest factor >= start at which size / factor <= limit.
std::optional<int64_t> SmallestFor(int64_t size, int64_t limit, int64_t start) {
    if (size / start <= limit)
        return start;
    // A side of 0 or less only grows toward 0 as the factor grows: no larger factor helps.
    if (size <= 0 || limit < 0)
        return std::nullopt;
    // size / f <= limit  <=>  size / f < limit + 1  <=>  f > size / (limit + 1).
    int64_t factor = size / (limit + 1) + 1;
    if (factor > cMaxFactor)
        return std::nullopt;
    return factor;
}

} // namespace

int64_t FitLimit(int screenSide) {
    return static_cast<int64_t>(std::floor(0.9 * static_cast<double>(screenSide)));
}

int ClientWidthFor(int32_t mapX, int32_t factor) {
    return Saturate(mapX / factor);
}

int ClientHeightFor(int32_t mapZ, int32_t factor, int panelHeight) {
    return Saturate(static_cast<int64_t>(mapZ / factor) + panelHeight);
}

std::optional<int32_t> SmallestFittingFactor(int32_t mapX, int32_t mapZ, int panelHeight,
                                             int64_t limitWidth, int64_t limitHeight,
                                             int32_t start) {
    const int64_t heightLimit = limitHeight - panelHeight;
    auto byWidth = SmallestFor(mapX, limitWidth, start);
    auto byHeight = SmallestFor(mapZ, heightLimit, start);
    if (!byWidth || !byHeight)
        return std::nullopt;
    const int64_t factor = std::max(*byWidth, *byHeight);
    // For positive sides a factor that fits keeps fitting as it grows; a negative side can stop
    // fitting, so the pair is checked again at the larger of the two.
    if (mapX / factor > limitWidth || mapZ / factor > heightLimit)
        return std::nullopt;
    return static_cast<int32_t>(factor);
}

int32_t LargestUsefulFactor(int32_t mapX, int32_t mapZ, int32_t start) {
    const int64_t side = std::max(std::llabs(mapX), std::llabs(mapZ));
    return static_cast<int32_t>(std::clamp<int64_t>(side + 1, start, cMaxFactor));
}

} // namespace mapgen
