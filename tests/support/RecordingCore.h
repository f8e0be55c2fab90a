#pragma once

// A fake core library for headless tests: records every call in order, answers reads from an
// in-memory store (mode 1 answers the caller's default), and can be told to fail a call.

#include "corelib/VelmoraDLL_Import.h"
#include "tests/support/CoreOverride.h"

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

class TRecordingCore {
public:
    // Installs the fake in place of the bound library for the fake's lifetime.
    TRecordingCore();
    ~TRecordingCore();
    TRecordingCore(const TRecordingCore&) = delete;
    TRecordingCore& operator=(const TRecordingCore&) = delete;

    // One line per call, e.g. "COR_Initialize(3)", "INI_ReadInt(Game,cMaxEnemies,50)",
    // "INI_WriteBool(Game,fullscreen,1,0)", "MAP_GenerateMap(1200,100,10000,10000)".
    std::vector<std::string> calls;

    // Stored values by "Section/Key" (what mode 3 reads return).
    std::map<std::string, std::string> store;

    int32_t mode = 0;          // last COR_Initialize mode, 0 after COR_Uninitialize
    int32_t nextSeed = 12345;  // MAP_RandomSeed returns this, then increments it
    int32_t usedSeed = 0;      // last MAP_UseSeed
    int32_t waypointCount = 3; // MAP_GetWaypointArrayElements result

    // Called at the start of each call with the call's line; throw from it to make that call fail.
    std::function<void(const std::string& call)> onCall;

    // Calls whose line starts with the prefix, in order.
    std::vector<std::string> CallsStartingWith(const std::string& prefix) const;

    static TRecordingCore& Current();

private:
    TScopedCoreOverride override_;
};
