#pragma once

// What the game receives through the store, written out for the tests: the settings the
// launcher writes, in the order it writes them, with the store call, flag and default of each,
// and the order the launcher reads them back in. Kept apart from the launcher's own table
// (launcher/SettingsTable.cpp) so that the tests check that table instead of repeating it; the
// README's list of keys is the players' view of the same.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// One value of each setting the game receives (what the window holds when it saves, what a
// store holds); the members are named as the keys and declared in the order the launcher writes
// them.
struct TGameValues {
    int32_t screenResW, screenResH, screenResB;
    int32_t fullscreen, screenVSync;
    int32_t cMaxEnemies, cMaxTrees, cMapSizeX, cMapSizeZ, cTreeRadius;
    int32_t invertMouse, clockSecondsAdvance, maxHitsTillDeath;
    int32_t seed_value;
};

// The pair of store calls a setting goes through: INI_WriteInt and INI_ReadInt, or the Bool ones.
enum class TStoreCall { Int, Bool };

// One setting the game receives.
struct TGameSetting {
    const char* section;
    const char* key;
    TStoreCall call;
    int32_t flag;                // the store's write flag: 1 for game state the game rewrites
    int32_t TGameValues::*value; // its member in a TGameValues
    int32_t storeDefault;        // what the store gives when it holds none (passed with each read)
    bool fromResolution;         // a number of the resolution entry "WIDTHxHEIGHTxBITS"
};

// Every setting the game receives, in the order the launcher writes them.
std::span<const TGameSetting> GameSettings();

// The settings the start and "Reset to default" read, in the order they read them.
std::vector<TGameSetting> GameSettingsInReadOrder();

// What a store that holds none of them gives: each setting's default.
TGameValues StoreDefaults();

// The resolution entry the three resolution values make: "1024x768x32".
std::wstring ResolutionEntry(const TGameValues& values);

// A save's call for one setting, as the recording core logs it:
// "INI_WriteBool(Game,fullscreen,1,0)".
std::string WriteCall(const TGameSetting& setting, const TGameValues& values);

// A save's calls for every setting, in order, when the window holds these values.
std::vector<std::string> WriteCalls(const TGameValues& values);

// The reads of the start and "Reset to default", in order, each with the default it passes, as
// the recording core logs them: "INI_ReadInt(Game,screenResW,800)".
std::vector<std::string> ReadCalls();
