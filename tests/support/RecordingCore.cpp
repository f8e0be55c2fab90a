#include "tests/support/RecordingCore.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace {

TRecordingCore* gCurrent = nullptr;

std::string Str(const char* s) {
    return s ? s : "(null)";
}

void Record(const std::string& line) {
    TRecordingCore& core = TRecordingCore::Current();
    core.calls.push_back(line);
    if (core.onCall)
        core.onCall(line);
}

const std::string* Stored(const char* section, const char* key) {
    TRecordingCore& core = TRecordingCore::Current();
    if (core.mode == corelib::cModeDefaults)
        return nullptr;
    auto it = core.store.find(Str(section) + "/" + Str(key));
    return it == core.store.end() ? nullptr : &it->second;
}

int32_t VELMORA_CDECL Initialize(int32_t mode) {
    Record("COR_Initialize(" + std::to_string(mode) + ")");
    TRecordingCore::Current().mode = mode;
    return 1;
}

int32_t VELMORA_CDECL Uninitialize() {
    Record("COR_Uninitialize()");
    TRecordingCore::Current().mode = 0;
    return 1;
}

int32_t ReadNumber(const char* name, const char* section, const char* key, int32_t def) {
    Record(std::string(name) + "(" + Str(section) + "," + Str(key) + "," + std::to_string(def) +
           ")");
    if (const std::string* value = Stored(section, key))
        return static_cast<int32_t>(std::stol(*value));
    return def;
}

int32_t VELMORA_CDECL ReadInt(const char* section, const char* key, int32_t def) {
    return ReadNumber("INI_ReadInt", section, key, def);
}

int32_t VELMORA_CDECL ReadBool(const char* section, const char* key, int32_t def) {
    return ReadNumber("INI_ReadBool", section, key, def);
}

int32_t VELMORA_CDECL ReadString(const char* section, const char* key, const char* def,
                                 char* buffer, int32_t size) {
    Record("INI_ReadString(" + Str(section) + "," + Str(key) + "," + Str(def) + "," +
           std::to_string(size) + ")");
    const std::string* value = Stored(section, key);
    std::string text = value ? *value : Str(def);
    if (buffer && size > 0) {
        size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
        std::copy_n(text.data(), n, buffer);
        buffer[n] = '\0';
    }
    return 1;
}

int32_t Write(const char* name, const char* section, const char* key, int32_t value, int32_t flag) {
    Record(std::string(name) + "(" + Str(section) + "," + Str(key) + "," + std::to_string(value) +
           "," + std::to_string(flag) + ")");
    TRecordingCore::Current().store[Str(section) + "/" + Str(key)] = std::to_string(value);
    return 1;
}

int32_t VELMORA_CDECL WriteInt(const char* section, const char* key, int32_t value, int32_t flag) {
    return Write("INI_WriteInt", section, key, value, flag);
}

int32_t VELMORA_CDECL WriteBool(const char* section, const char* key, int32_t value, int32_t flag) {
    return Write("INI_WriteBool", section, key, value, flag);
}

int32_t VELMORA_CDECL RandomSeed() {
    Record("MAP_RandomSeed()");
    return TRecordingCore::Current().nextSeed++;
}

int32_t VELMORA_CDECL UseSeed(int32_t seed) {
    Record("MAP_UseSeed(" + std::to_string(seed) + ")");
    TRecordingCore::Current().usedSeed = seed;
    return 1;
}

int32_t VELMORA_CDECL LoadParameters() {
    Record("MAP_LoadParameters()");
    return 1;
}

int32_t VELMORA_CDECL WaypointCount(int32_t trees) {
    Record("MAP_GetWaypointArrayElements(" + std::to_string(trees) + ")");
    return TRecordingCore::Current().waypointCount;
}

// Fills the arrays with a recognisable pattern: tree i at (100 * (i + 1), 50 * (i + 1)),
// waypoint i at (1000 * i, 500).
int32_t VELMORA_CDECL GenerateMap(int32_t trees, int32_t radius, int32_t sizeX, int32_t sizeZ,
                                  coreapi::TDWordPoint* treeArray,
                                  coreapi::TDWordPoint* waypointArray) {
    Record("MAP_GenerateMap(" + std::to_string(trees) + "," + std::to_string(radius) + "," +
           std::to_string(sizeX) + "," + std::to_string(sizeZ) + ")");
    for (int32_t i = 0; treeArray && i < trees; ++i)
        treeArray[i] = {static_cast<uint32_t>(100 * (i + 1)), static_cast<uint32_t>(50 * (i + 1))};
    int32_t waypoints = TRecordingCore::Current().waypointCount;
    for (int32_t i = 0; waypointArray && i < waypoints; ++i)
        waypointArray[i] = {static_cast<uint32_t>(1000 * i), 500u};
    return 1;
}

corelib::TVelmoraDLL FakeTable() {
    corelib::TVelmoraDLL t;
    t.COR_Initialize = Initialize;
    t.COR_Uninitialize = Uninitialize;
    t.INI_ReadInt = ReadInt;
    t.INI_ReadBool = ReadBool;
    t.INI_ReadString = ReadString;
    t.INI_WriteInt = WriteInt;
    t.INI_WriteBool = WriteBool;
    t.MAP_RandomSeed = RandomSeed;
    t.MAP_UseSeed = UseSeed;
    t.MAP_LoadParameters = LoadParameters;
    t.MAP_GetWaypointArrayElements = WaypointCount;
    t.MAP_GenerateMap = GenerateMap;
    return t;
}

} // namespace

TRecordingCore::TRecordingCore() : override_(FakeTable()) {
    if (gCurrent)
        throw std::logic_error("only one recording core at a time");
    gCurrent = this;
}

TRecordingCore::~TRecordingCore() {
    gCurrent = nullptr;
}

TRecordingCore& TRecordingCore::Current() {
    if (!gCurrent)
        throw std::logic_error("no recording core installed");
    return *gCurrent;
}

std::vector<std::string> TRecordingCore::CallsStartingWith(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& c : calls)
        if (c.rfind(prefix, 0) == 0)
            out.push_back(c);
    return out;
}
