// Fuzz target: the map exports with arbitrary arguments and stored tunables. The arrays are
// allocated exactly as large as a caller declares them (treeCount trees, and
// MAP_GetWaypointArrayElements(treeCount) waypoints), so AddressSanitizer stops any write past
// them. Every point must lie inside the map, the result must be the count written, and the same
// seed and arguments must give the same map. INI_ReadString of the stored text must stay within
// its buffer too.
#include "fuzz/FuzzCheck.h"
#include "velmoradll/VelmoraDLL.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fuzzer/FuzzedDataProvider.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// Larger tree counts only cost time: the generator's work per tree is bounded, and counts past
// this are still passed with no tree array, which must then write only the waypoints.
constexpr int32_t cMaxTreesAllocated = 3000;
constexpr int32_t cMaxStringBuffer = 300;

// The store the library reads, in memory-backed storage when there is one (saves are flushed).
struct TStore {
    std::string path;
    TStore() {
        const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
        path = std::string(folder) + "/velmora-fuzz-" + std::to_string(getpid()) + ".ini";
        setenv("VELMORA_STORE", path.c_str(), 1);
    }
    ~TStore() { std::remove(path.c_str()); }
    void Put(const std::string& text) const {
        if (std::FILE* f = std::fopen(path.c_str(), "wb")) {
            std::fwrite(text.data(), 1, text.size(), f);
            std::fclose(f);
        }
    }
};

const TStore& Store() {
    static TStore store;
    return store;
}

// An array exactly count points long (nothing at all for 0, so any write is caught).
struct TPoints {
    std::unique_ptr<coreapi::TDWordPoint[]> data;
    explicit TPoints(int32_t count)
        : data(count > 0 ? new coreapi::TDWordPoint[std::size_t(count)] : nullptr) {
        if (count > 0)
            std::fill(data.get(), data.get() + count,
                      coreapi::TDWordPoint{0xAAAAAAAAu, 0xAAAAAAAAu});
    }
};

int32_t Arbitrary(FuzzedDataProvider& input) {
    // Mostly small numbers, where the shapes change; sometimes any 32-bit value.
    switch (input.ConsumeIntegralInRange(0, 3)) {
    case 0:
        return input.ConsumeIntegralInRange<int32_t>(-4, 64);
    case 1:
        return input.ConsumeIntegralInRange<int32_t>(-100000, 100000);
    default:
        return input.ConsumeIntegral<int32_t>();
    }
}

void CheckMap(int32_t count, int32_t sizeX, int32_t sizeZ, const coreapi::TDWordPoint* points,
              const char* what) {
    for (int32_t i = 0; i < count; ++i) {
        const coreapi::TDWordPoint p = points[i];
        if (sizeX <= 0 || sizeZ <= 0)
            FUZZ_REQUIRE(p.x == 0 && p.z == 0, "%s %d is (%u, %u) on an empty map", what, int(i),
                         p.x, p.z);
        else
            FUZZ_REQUIRE(p.x < uint32_t(sizeX) && p.z < uint32_t(sizeZ),
                         "%s %d at (%u, %u) outside %d x %d", what, int(i), p.x, p.z, int(sizeX),
                         int(sizeZ));
    }
}

void StoredTunables(FuzzedDataProvider& input) {
    static const char* const cKeys[] = {"pathWiggle", "pathClearance", "treeSpacing",
                                        "placementAttempts"};
    std::string text = "[MapGen32]\n";
    for (const char* key : cKeys) {
        if (input.ConsumeBool())
            continue; // not stored: the built-in value
        std::string value = input.ConsumeBool() ? std::to_string(Arbitrary(input))
                                                : input.ConsumeRandomLengthString(12);
        text += std::string(key) + "=" + value + "\n";
    }
    Store().Put(text);
    FUZZ_REQUIRE(MAP_LoadParameters() == 1, "loading the tunables failed");
}

void ReadStoredString(FuzzedDataProvider& input) {
    std::string value = input.ConsumeRandomLengthString(cMaxStringBuffer * 2);
    std::replace(value.begin(), value.end(), '\n', '_');
    std::replace(value.begin(), value.end(), '\r', '_');
    Store().Put("[Game]\nname=" + value + "\n");
    // The value as the store reads it: without the blanks around it.
    const std::size_t first = value.find_first_not_of(" \t");
    const std::string stored = first == std::string::npos
                                   ? std::string()
                                   : value.substr(first, value.find_last_not_of(" \t") - first + 1);
    const int32_t size = input.ConsumeIntegralInRange<int32_t>(-2, cMaxStringBuffer);
    std::unique_ptr<char[]> buffer(size > 0 ? new char[std::size_t(size)] : nullptr);
    const int32_t copied = INI_ReadString("Game", "name", "default", buffer.get(), size);
    if (size <= 0) {
        FUZZ_REQUIRE(copied == 0, "a buffer of %d bytes got %d", int(size), int(copied));
        return;
    }
    FUZZ_REQUIRE(copied >= 0 && copied < size && buffer[std::size_t(copied)] == '\0',
                 "%d bytes copied into %d", int(copied), int(size));
    FUZZ_REQUIRE(std::size_t(copied) == std::min(stored.size(), std::size_t(size - 1)) &&
                     std::memcmp(buffer.get(), stored.data(), std::size_t(copied)) == 0,
                 "read %d bytes, not the stored value's first ones", int(copied));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    Store();
    // Every input sets all tunables (stored or built-in), so it runs alike whatever ran before.
    StoredTunables(input);
    if (input.ConsumeIntegralInRange(0, 7) == 0)
        ReadStoredString(input);

    const int32_t seed = input.ConsumeIntegral<int32_t>();
    const int32_t treeCount = Arbitrary(input);
    const int32_t treeRadius = Arbitrary(input);
    const int32_t sizeX = Arbitrary(input);
    const int32_t sizeZ = Arbitrary(input);
    const bool withTrees =
        input.ConsumeIntegralInRange(0, 7) != 0 && treeCount <= cMaxTreesAllocated;
    const bool withWaypoints = input.ConsumeIntegralInRange(0, 7) != 0;
    const bool twice = input.ConsumeIntegralInRange(0, 3) == 0;

    const int32_t waypointCount = MAP_GetWaypointArrayElements(treeCount);
    FUZZ_REQUIRE(waypointCount >= 16 && waypointCount <= 1024, "%d waypoints for %d trees",
                 int(waypointCount), int(treeCount));
    const int32_t treesDeclared = withTrees ? std::max(treeCount, 0) : 0;
    TPoints trees(treesDeclared), waypoints(withWaypoints ? waypointCount : 0);

    MAP_UseSeed(seed);
    const int32_t result =
        MAP_GenerateMap(treeCount, treeRadius, sizeX, sizeZ, withTrees ? trees.data.get() : nullptr,
                        withWaypoints ? waypoints.data.get() : nullptr);
    FUZZ_REQUIRE(result == treesDeclared, "returned %d for %d trees written", int(result),
                 int(treesDeclared));
    CheckMap(treesDeclared, sizeX, sizeZ, trees.data.get(), "tree");
    CheckMap(withWaypoints ? waypointCount : 0, sizeX, sizeZ, waypoints.data.get(), "waypoint");

    if (twice) {
        TPoints again(treesDeclared), againWaypoints(withWaypoints ? waypointCount : 0);
        MAP_UseSeed(seed);
        MAP_GenerateMap(treeCount, treeRadius, sizeX, sizeZ, withTrees ? again.data.get() : nullptr,
                        withWaypoints ? againWaypoints.data.get() : nullptr);
        FUZZ_REQUIRE(
            std::equal(trees.data.get(), trees.data.get() + treesDeclared, again.data.get()),
            "the same seed gave other trees");
        FUZZ_REQUIRE(std::equal(waypoints.data.get(),
                                waypoints.data.get() + (withWaypoints ? waypointCount : 0),
                                againWaypoints.data.get()),
                     "the same seed gave another path");
    }
    return 0;
}
