/*
 * Holds the expected settings as one table in write order, plus a separate list of members in read
 * order, and derives the expected store calls from them. Rows and read order are linked by member
 * pointers into TGameValues, so the same pointer picks a value, fills in a default and finds a
 * row. The call texts have to match the recording core's log character for character.
 */
#include "tests/support/GameSettings.h"

namespace {

using V = TGameValues;
using enum TStoreCall;

// In the order the launcher writes them. Flag 1 marks game state; a resolution row holds one
// number of the resolution entry.
// clang-format off
constexpr TGameSetting cGameSettings[] = {
//   section     key                    call  flag  member                  default  resolution
    {"Game",     "screenResW",          Int,  0,    &V::screenResW,            800,  true},
    {"Game",     "screenResH",          Int,  0,    &V::screenResH,            600,  true},
    {"Game",     "screenResB",          Int,  0,    &V::screenResB,             32,  true},
    {"Game",     "fullscreen",          Bool, 0,    &V::fullscreen,              0,  false},
    {"Game",     "screenVSync",         Bool, 0,    &V::screenVSync,             0,  false},
    {"Game",     "cMaxEnemies",         Int,  0,    &V::cMaxEnemies,            50,  false},
    {"Game",     "cMaxTrees",           Int,  0,    &V::cMaxTrees,            1200,  false},
    {"Game",     "cMapSizeX",           Int,  0,    &V::cMapSizeX,           10000,  false},
    {"Game",     "cMapSizeZ",           Int,  0,    &V::cMapSizeZ,           10000,  false},
    {"Game",     "cTreeRadius",         Int,  0,    &V::cTreeRadius,           100,  false},
    {"Game",     "invertMouse",         Bool, 0,    &V::invertMouse,             0,  false},
    {"Game",     "clockSecondsAdvance", Int,  0,    &V::clockSecondsAdvance,    60,  false},
    {"Game",     "maxHitsTillDeath",    Int,  0,    &V::maxHitsTillDeath,       50,  false},
    {"MapGen32", "seed_value",          Int,  1,    &V::seed_value,              0,  false},
};
// clang-format on

// The write order with VSync before fullscreen. The seed is never read: every start draws a new
// one.
constexpr int32_t TGameValues::*cReadOrder[] = {
    &V::screenResW,       &V::screenResH,  &V::screenResB,  &V::screenVSync,
    &V::fullscreen,       &V::cMaxEnemies, &V::cMaxTrees,   &V::cMapSizeX,
    &V::cMapSizeZ,        &V::cTreeRadius, &V::invertMouse, &V::clockSecondsAdvance,
    &V::maxHitsTillDeath,
};

// Gives the part of the call's name that follows INI_Write or INI_Read.
const char* CallKind(TStoreCall call) {
    return call == Bool ? "Bool" : "Int";
}

} // namespace

std::span<const TGameSetting> GameSettings() {
    // The table has static storage, so the span stays valid for the whole run.
    return cGameSettings;
}

std::vector<TGameSetting> GameSettingsInReadOrder() {
    std::vector<TGameSetting> read;
    // The outer loop sets the order, the inner one finds the row with the same member pointer. The
    // seed's member is not listed, so 13 of the 14 rows come back.
    for (int32_t TGameValues::*value : cReadOrder)
        for (const TGameSetting& setting : cGameSettings)
            if (setting.value == value)
                read.push_back(setting);
    return read;
}

TGameValues StoreDefaults() {
    TGameValues values{};
    for (const TGameSetting& setting : cGameSettings)
        values.*setting.value = setting.storeDefault;
    return values;
}

std::wstring ResolutionEntry(const TGameValues& values) {
    return std::to_wstring(values.screenResW) + L"x" + std::to_wstring(values.screenResH) + L"x" +
           std::to_wstring(values.screenResB);
}

std::string WriteCall(const TGameSetting& setting, const TGameValues& values) {
    // The seed's row with the value -123456 gives "INI_WriteInt(MapGen32,seed_value,-123456,1)".
    // Flags are printed as numbers too, never as true or false.
    return std::string("INI_Write") + CallKind(setting.call) + "(" + setting.section + "," +
           setting.key + "," + std::to_string(values.*setting.value) + "," +
           std::to_string(setting.flag) + ")";
}

std::vector<std::string> WriteCalls(const TGameValues& values) {
    std::vector<std::string> calls;
    for (const TGameSetting& setting : cGameSettings)
        calls.push_back(WriteCall(setting, values));
    return calls;
}

std::vector<std::string> ReadCalls() {
    std::vector<std::string> calls;
    // A read passes the default where a write passes value and flag. The fifth text is
    // "INI_ReadBool(Game,fullscreen,0)", as VSync is read before it.
    for (const TGameSetting& setting : GameSettingsInReadOrder())
        calls.push_back(std::string("INI_Read") + CallKind(setting.call) + "(" + setting.section +
                        "," + setting.key + "," + std::to_string(setting.storeDefault) + ")");
    return calls;
}
