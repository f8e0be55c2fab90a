#include "velmoradll/VelmoraDLL.h"

#include "velmoradll/CoreSettings.h"
#include "velmoradll/MapGenerator.h"

#include <cstdio>
#include <cstdlib>
#include <mutex>

#ifdef _WIN32
#include <windows.h>
#endif

namespace {

using velmoradll::TCoreSettings;
using velmoradll::TMapGenerator;
using velmoradll::TMapParameters;

TCoreSettings gSettings;
std::mutex gMapLock;
TMapGenerator gMap;

constexpr const char* cMapSection = "MapGen32";

// No C++ exception may cross the C boundary: a failure gives the fallback result.
template <typename F> int32_t Guarded(int32_t fallback, F&& body) noexcept {
    try {
        return body();
    } catch (...) {
        return fallback;
    }
}

// Appends one line to the file named by VELMORA_CORE_TRACE, when set: lets a test that runs the
// launcher as a separate process see the core state changes it made.
void TraceCoreState(const char* line) noexcept {
#ifdef _WIN32
    wchar_t path[MAX_PATH];
    const DWORD length = GetEnvironmentVariableW(L"VELMORA_CORE_TRACE", path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH)
        return;
    // Appended in one write: each line reaches the file whole.
    HANDLE file = CreateFileW(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    char text[256];
    const int n = std::snprintf(text, sizeof text, "%s\n", line);
    DWORD written = 0;
    if (n > 0)
        WriteFile(file, text, DWORD(n < int(sizeof text) ? n : int(sizeof text) - 1), &written,
                  nullptr);
    CloseHandle(file);
#else
    const char* path = std::getenv("VELMORA_CORE_TRACE");
    std::FILE* file = path && *path ? std::fopen(path, "ab") : nullptr;
    if (!file)
        return;
    std::fputs(line, file);
    std::fputc('\n', file);
    std::fclose(file);
#endif
}

} // namespace

int32_t VELMORA_CALL COR_Initialize(int32_t mode) {
    char line[40];
    std::snprintf(line, sizeof line, "COR_Initialize(%d)", static_cast<int>(mode));
    TraceCoreState(line);
    return gSettings.Initialize(mode);
}

int32_t VELMORA_CALL COR_Uninitialize() {
    TraceCoreState("COR_Uninitialize()");
    gSettings.Uninitialize();
    return 1;
}

int32_t VELMORA_CALL INI_ReadInt(const char* section, const char* key, int32_t defaultValue) {
    return Guarded(defaultValue, [&] { return gSettings.ReadInt(section, key, defaultValue); });
}

int32_t VELMORA_CALL INI_ReadBool(const char* section, const char* key, int32_t defaultValue) {
    return Guarded(defaultValue, [&] { return gSettings.ReadBool(section, key, defaultValue); });
}

int32_t VELMORA_CALL INI_ReadString(const char* section, const char* key, const char* defaultValue,
                                    char* buffer, int32_t bufferSize) {
    int32_t copied = Guarded(
        -1, [&] { return gSettings.ReadString(section, key, defaultValue, buffer, bufferSize); });
    if (copied >= 0)
        return copied;
    // Failed before copying (out of memory): still hand back a valid empty text.
    if (buffer && bufferSize > 0)
        buffer[0] = '\0';
    return 0;
}

int32_t VELMORA_CALL INI_WriteInt(const char* section, const char* key, int32_t value,
                                  int32_t /*flag*/) {
    return Guarded(0, [&] { return gSettings.WriteInt(section, key, value); });
}

int32_t VELMORA_CALL INI_WriteBool(const char* section, const char* key, int32_t value,
                                   int32_t /*flag*/) {
    return Guarded(0, [&] { return gSettings.WriteInt(section, key, value); });
}

int32_t VELMORA_CALL MAP_RandomSeed() {
    return Guarded(0, [] { return TMapGenerator::RandomSeed(); });
}

int32_t VELMORA_CALL MAP_UseSeed(int32_t seed) {
    return Guarded(0, [&] {
        std::lock_guard lock(gMapLock);
        gMap.UseSeed(seed);
        return seed;
    });
}

int32_t VELMORA_CALL MAP_LoadParameters() {
    return Guarded(0, [] {
        const TMapParameters builtIn;
        TMapParameters loaded;
        loaded.pathWiggle = gSettings.ReadInt(cMapSection, "pathWiggle", builtIn.pathWiggle);
        loaded.pathClearance =
            gSettings.ReadInt(cMapSection, "pathClearance", builtIn.pathClearance);
        loaded.treeSpacing = gSettings.ReadInt(cMapSection, "treeSpacing", builtIn.treeSpacing);
        loaded.placementAttempts =
            gSettings.ReadInt(cMapSection, "placementAttempts", builtIn.placementAttempts);
        std::lock_guard lock(gMapLock);
        gMap.SetParameters(loaded);
        return 1;
    });
}

int32_t VELMORA_CALL MAP_GetWaypointArrayElements(int32_t treeCount) {
    return TMapGenerator::WaypointCount(treeCount);
}

int32_t VELMORA_CALL MAP_GenerateMap(int32_t treeCount, int32_t treeRadius, int32_t sizeX,
                                     int32_t sizeZ, coreapi::TDWordPoint* trees,
                                     coreapi::TDWordPoint* waypoints) {
    return Guarded(0, [&] {
        std::lock_guard lock(gMapLock);
        return gMap.Generate(treeCount, treeRadius, sizeX, sizeZ, trees, waypoints);
    });
}
