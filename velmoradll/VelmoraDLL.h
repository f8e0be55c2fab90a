#pragma once

// The stand-in for the game's core library: the same twelve C exports as the game's own
// VelmoraDLL, so the launcher runs and is tested without the game. All take and return signed
// 32-bit integers and 8-bit NUL-terminated strings, with the C calling convention (undecorated
// names in both the 32-bit and the 64-bit DLL). No export lets an exception or a crash escape:
// odd arguments give defaults or write nothing.
//
// Core state
//   COR_Initialize(mode): mode 3 (normal use) makes the reads return stored values; mode 1 makes
//     them return defaults instead. Any other mode, and no call at all, act as mode 3. Returns 1
//     for mode 1 or 3, else 0.
//   COR_Uninitialize(): ends that state (reads return stored values again). Returns 1.
//   Both append their call, e.g. "COR_Initialize(3)", as a line to the file named by the
//   environment variable VELMORA_CORE_TRACE when it is set (tests of the whole program).
//
// Settings store: an INI file, the one named by the environment variable VELMORA_STORE when set,
// else %LOCALAPPDATA%\Velmora\Velmora.ini on Windows and $XDG_CONFIG_HOME/velmora/Velmora.ini
// (~/.config/velmora/Velmora.ini) on Linux; the folder is created by the first write.
//   Reads return the stored value (mode 3), else the game's factory value, else the caller's
//   default. The factory values are "Velmora", "Velmora Games" and "1.0.0" for "Title", "Author"
//   and "Version" of section "Product"; mode 1 returns them and the callers' defaults for all
//   other keys. Section and key names match case-insensitively; values keep their text. Each
//   read reads the file again, so values written meanwhile by the game are seen. A file that
//   cannot be read gives the defaults. Null section or key pointers give the default.
//   INI_ReadInt: the stored decimal 32-bit integer; any other text gives the default.
//   INI_ReadBool: the stored integer exactly as stored (a stored 2 reads as 2, and the caller
//     decides what counts as true); text that is not an integer gives the default.
//   INI_ReadString: copies the value (a null default counts as "") into the buffer: at most
//     bufferSize bytes including the terminating NUL, cut short if longer; a null buffer or a
//     size of 0 or less gets nothing. Returns the number of bytes copied before the NUL.
//   INI_WriteInt / INI_WriteBool: store the value as decimal text (a bool as the integer given)
//     in every mode. flag 0 marks a game setting, flag 1 game state that the game itself also
//     rewrites, such as the map seed; both are stored the same durable way, and other flags act
//     as 0. Each write re-reads the file, changes only its one key (other sections, keys,
//     comments, blank and malformed lines stay as they are and where they are), writes a
//     temporary file beside the store, flushes it to the disk and renames it over the store,
//     under a lock file beside the store that serialises writers of every process. A crash
//     leaves the old or the new complete file; an unreadable or locked file is not written over.
//     Returns 1 when stored, else 0 (null or unwritable names, file unreadable, disk error).
//
// Map generator: deterministic and the same on every platform for the same seed, parameters and
// arguments.
//   MAP_RandomSeed(): a fresh seed in [0, 2^31) from the system's random source; it does not
//     change the seed in use.
//   MAP_UseSeed(seed): the seed of the following generations (0 until first set). Returns it.
//   MAP_LoadParameters(): reads the generator's tunables from section "MapGen32" of the store
//     ("pathWiggle" 100, "pathClearance" 300, "treeSpacing" 300, "placementAttempts" 10 when not
//     stored; see TMapParameters), as any read does in the current mode. Until the first call
//     the built-in values apply. Returns 1.
//   MAP_GetWaypointArrayElements(treeCount): the waypoint count MAP_GenerateMap writes:
//     16 + treeCount / 50, at most 1024; 16 for a count of 0 or less.
//   MAP_GenerateMap(treeCount, treeRadius, sizeX, sizeZ, trees, waypoints): writes exactly
//     treeCount trees (none for a count of 0 or less) and exactly
//     MAP_GetWaypointArrayElements(treeCount) waypoints; a null array is skipped. The waypoints
//     form a path from the left edge to the right edge; trees lie inside the map, off the path
//     and apart from each other where the map has room. Every point lies in 0 <= x < sizeX,
//     0 <= z < sizeZ; with a size of 0 or less all coordinates are 0. Returns the number of
//     trees written.

#include "velmoradll/MapPoint.h"

#include <cstdint>

#if defined(_WIN32)
#define VELMORA_EXPORT extern "C" __declspec(dllexport)
#define VELMORA_CALL __cdecl
#else
#define VELMORA_EXPORT extern "C" __attribute__((visibility("default")))
#define VELMORA_CALL
#endif

VELMORA_EXPORT int32_t VELMORA_CALL COR_Initialize(int32_t mode);
VELMORA_EXPORT int32_t VELMORA_CALL COR_Uninitialize();
VELMORA_EXPORT int32_t VELMORA_CALL INI_ReadInt(const char* section, const char* key,
                                                int32_t defaultValue);
VELMORA_EXPORT int32_t VELMORA_CALL INI_ReadBool(const char* section, const char* key,
                                                 int32_t defaultValue);
VELMORA_EXPORT int32_t VELMORA_CALL INI_ReadString(const char* section, const char* key,
                                                   const char* defaultValue, char* buffer,
                                                   int32_t bufferSize);
VELMORA_EXPORT int32_t VELMORA_CALL INI_WriteInt(const char* section, const char* key,
                                                 int32_t value, int32_t flag);
VELMORA_EXPORT int32_t VELMORA_CALL INI_WriteBool(const char* section, const char* key,
                                                  int32_t value, int32_t flag);
VELMORA_EXPORT int32_t VELMORA_CALL MAP_RandomSeed();
VELMORA_EXPORT int32_t VELMORA_CALL MAP_UseSeed(int32_t seed);
VELMORA_EXPORT int32_t VELMORA_CALL MAP_LoadParameters();
VELMORA_EXPORT int32_t VELMORA_CALL MAP_GetWaypointArrayElements(int32_t treeCount);
VELMORA_EXPORT int32_t VELMORA_CALL MAP_GenerateMap(int32_t treeCount, int32_t treeRadius,
                                                    int32_t sizeX, int32_t sizeZ,
                                                    coreapi::TDWordPoint* trees,
                                                    coreapi::TDWordPoint* waypoints);
