#pragma once

// The launcher's binding of the game's core library: the settings store, the core state and
// the map generator, reached only through these twelve C exports.

#include "coreapi/CoreApi.h"
#include "platform/ExecutablePath.h"

#include <cstdint>
#include <stdexcept>
#include <string>

namespace corelib {

// The bound exports. Results the launcher does not use are still declared as int32_t so that
// the table matches the library's signatures.
struct TVelmoraDLL {
    int32_t(VELMORA_CDECL* COR_Initialize)(int32_t mode) = nullptr;
    int32_t(VELMORA_CDECL* COR_Uninitialize)() = nullptr;
    int32_t(VELMORA_CDECL* INI_ReadInt)(const char* section, const char* key,
                                        int32_t defaultValue) = nullptr;
    int32_t(VELMORA_CDECL* INI_ReadBool)(const char* section, const char* key,
                                         int32_t defaultValue) = nullptr;
    int32_t(VELMORA_CDECL* INI_ReadString)(const char* section, const char* key,
                                           const char* defaultValue, char* buffer,
                                           int32_t bufferSize) = nullptr;
    int32_t(VELMORA_CDECL* INI_WriteInt)(const char* section, const char* key, int32_t value,
                                         int32_t flag) = nullptr;
    int32_t(VELMORA_CDECL* INI_WriteBool)(const char* section, const char* key, int32_t value,
                                          int32_t flag) = nullptr;
    int32_t(VELMORA_CDECL* MAP_RandomSeed)() = nullptr;
    int32_t(VELMORA_CDECL* MAP_UseSeed)(int32_t seed) = nullptr;
    int32_t(VELMORA_CDECL* MAP_LoadParameters)() = nullptr;
    int32_t(VELMORA_CDECL* MAP_GetWaypointArrayElements)(int32_t treeCount) = nullptr;
    int32_t(VELMORA_CDECL* MAP_GenerateMap)(int32_t treeCount, int32_t treeRadius, int32_t mapSizeX,
                                            int32_t mapSizeZ, coreapi::TDWordPoint* trees,
                                            coreapi::TDWordPoint* waypoints) = nullptr;
};

// Core modes passed to COR_Initialize.
constexpr int32_t cModeDefaults = 1; // reads return default values, not stored ones
constexpr int32_t cModeStored = 3;   // normal use: reads return stored values

// A core library that cannot be bound; the message names the file and, if so, the export.
class ECoreLibraryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The table every caller goes through. Empty until LoadCoreLibrary succeeds or a test
// installs fakes.
TVelmoraDLL& Core();

// ext\VelmoraDLL.dll (ext/libVelmoraDLL.so on Linux) in the folder of the running executable:
// an absolute path, so neither the DLL search path nor the current directory can substitute
// another library.
platform::TPathText DefaultCoreLibraryPath();

// Loads the library at the absolute path and binds all twelve exports into Core(), or throws
// ECoreLibraryError and leaves Core() unchanged. The library stays loaded for the process.
void LoadCoreLibrary(const platform::TPathText& path);

// Text from the library (system 8-bit code page) to UTF-16.
std::wstring FromCoreText(const std::string& text);

} // namespace corelib
