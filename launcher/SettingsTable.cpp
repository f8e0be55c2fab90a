#include "launcher/SettingsTable.h"

namespace {

using enum TModePart;
using F = TMainForm;

// In the order the game receives them; the seed, drawn anew at every start, comes last and is
// never read back.
// clang-format off
constexpr TStoredSetting cStoredSettings[] = {
//   section     key                    default  kind and where it goes               read step
    {"Game",     "screenResW",            800, TResolutionPart{&F::ComboBox1, Width},  1},
    {"Game",     "screenResH",            600, TResolutionPart{&F::ComboBox1, Height}, 2},
    {"Game",     "screenResB",             32, TResolutionPart{&F::ComboBox1, Bits},   3},
    {"Game",     "fullscreen",              0, TFlagBox{&F::fullscreen},               5},
    {"Game",     "screenVSync",             0, TFlagBox{&F::VSync},                    4},
    {"Game",     "cMaxEnemies",            50, TNumberField{&F::seEnemies},            6},
    {"Game",     "cMaxTrees",            1200, TNumberField{&F::seTrees},              7},
    {"Game",     "cMapSizeX",           10000, TNumberField{&F::seMapSizeX},           8},
    {"Game",     "cMapSizeZ",           10000, TNumberField{&F::seMapSizeZ},           9},
    {"Game",     "cTreeRadius",           100, TUnsignedField{&F::treeradius},        10},
    {"Game",     "invertMouse",             0, TFlagBox{&F::InvertMouse},             11},
    {"Game",     "clockSecondsAdvance",    60, TNumberField{&F::TimeAdvance},         12},
    {"Game",     "maxHitsTillDeath",       50, TNumberField{&F::HitsUntilDeath},      13},
    {"MapGen32", "seed_value",              0, TGameStateField{&F::seed_value}, cNotRead},
};
// clang-format on

static_assert(ReadStepsAreWhole(cStoredSettings));
static_assert(ResolutionPartsReadTogether(cStoredSettings));

} // namespace

std::span<const TStoredSetting> StoredSettings() {
    return cStoredSettings;
}
