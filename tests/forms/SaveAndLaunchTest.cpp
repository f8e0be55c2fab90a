// "Save and play game" headless: the writes, the runtime check and the game start, with a
// recording core library and a recorded system.

#include "launcher/VelmoraLauncherMain.h"
#include "platform/ExecutablePath.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/GameSettings.h"
#include "tests/support/RecordingCore.h"
#include "tests/support/StandInEdit.h"
#include "tests/support/TestBackend.h"
#include "ui/Application.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Ends with a separator so that file names append directly, while the fake's default system
// directory has none. An expected path such as cSystem + L"d3d9.dll" therefore also checks that
// the launcher inserts exactly one.
const std::wstring cSystem = L"C:\\windows\\system32\\";
const std::wstring cPrompt =
    L"You need to install DirectX 9.0c in order to play this game. Download DirectX 9.0c now?";

// A message prompt as the launcher asked for it.
struct TPrompt {
    std::wstring Text;
    ui::TMsgDlgType Type;
    ui::TMsgDlgButtons Buttons;
    ui::TModalResult DefaultButton;
    bool operator==(const TPrompt&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in TPrompt's namespace.
// Without it a failed comparison would not show the prompt's fields readably.
void PrintTo(const TPrompt& prompt, std::ostream* out) {
    *out << "{type " << int(prompt.Type) << ", buttons " << prompt.Buttons << ", default "
         << int(prompt.DefaultButton) << ", " << testing::PrintToString(prompt.Text) << "}";
}

// The missing runtime: an information box, Yes/No/Cancel, Yes the default (Enter downloads).
const TPrompt cRuntimePrompt = {cPrompt, ui::TMsgDlgType::Information,
                                ui::mbYes | ui::mbNo | ui::mbCancel, ui::TModalResult::Yes};

// The window's values as WritesEverySettingInOrderThenTheSeed fills it, each unlike the others
// so that a value written under another key shows.
const TGameValues cWindowValues = {
    .screenResW = 1024,
    .screenResH = 768,
    .screenResB = 32,
    .fullscreen = 1,
    .screenVSync = 0,
    .cMaxEnemies = 12,
    .cMaxTrees = 3400,
    .cMapSizeX = 20000,
    .cMapSizeZ = -5,
    .cTreeRadius = -1, // the window's unsigned 0xFFFFFFFF, written as the same 32-bit pattern
    .invertMouse = 1,
    .clockSecondsAdvance = 70,
    .maxHitsTillDeath = 9,
    .seed_value = -123456,
};

// A write without its value: "INI_WriteInt(Game,cMaxEnemies".
std::string WrittenKey(const std::string& call) {
    // The inner find locates the comma after the section, the outer one the comma after the key,
    // and the text is cut there. In "INI_WriteInt(Game,cMaxEnemies,12,0)" the commas are at 17 and
    // 29, so the first 29 characters stay. A call with fewer than two commas comes back whole.
    return call.substr(0, call.find(',', call.find(',') + 1));
}

// Keeps order and duplicates, so comparing two such lists also catches a swapped or repeated
// write.
std::vector<std::string> WrittenKeys(const std::vector<std::string>& calls) {
    std::vector<std::string> keys;
    for (const std::string& call : calls)
        keys.push_back(WrittenKey(call));
    return keys;
}

// The keys a save writes: every setting's, or all but the resolution's when its entry does not
// split into three integers.
std::vector<std::string> KeysWritten(bool withResolution) {
    std::vector<std::string> keys;
    // The values in cWindowValues do not matter here, since WrittenKey cuts them off again. The
    // result has 14 keys with the resolution and 11 without its three rows.
    for (const TGameSetting& setting : GameSettings())
        if (withResolution || !setting.fromResolution)
            keys.push_back(WrittenKey(WriteCall(setting, cWindowValues)));
    return keys;
}

// The backend's callbacks capture this and use errors, prompts and answer. The backend is declared
// after them and so destroyed before them; keep that order when adding members.
class SaveAndLaunchTest : public testing::Test {
protected:
    TRecordingCore core;
    TFakeServices services;
    TFakeDisplayAdapter adapter;
    std::vector<std::wstring> errors;
    std::vector<TPrompt> prompts;
    // What every prompt returns. A test that needs another button sets it before the click.
    ui::TModalResult answer = ui::TModalResult::Cancel;
    TMainForm* form = nullptr;
    // The path the launcher is expected to open, beside the running test program. No real file is
    // needed: the fake services report it as existing once a test inserts it into services.files.
    std::wstring game =
        (std::filesystem::path(platform::OwnExecutableFolder()) / L"Velmora.exe").wstring();
    TScopedTestBackend backend;

    void SetUp() override {
        // Filled before the form is created, because the form receives the adapter at that point.
        // The mode 1024x768x32 is the entry that cWindowValues selects.
        adapter.modes[cFakePrimaryDisplay] = {{800, 600, 32}, {1024, 768, 32}};
        backend->OnError = [this](const std::wstring& m) { errors.push_back(m); };
        backend->OnPrompt = [this](const std::wstring& text, ui::TMsgDlgType type,
                                   ui::TMsgDlgButtons buttons, ui::TModalResult defaultButton) {
            prompts.push_back({text, type, buttons, defaultButton});
            return answer;
        };
        form = &ui::Application().CreateForm<TMainForm>(&adapter);
        // Drops whatever creating the form logged, so that a test's list of writes starts empty.
        core.calls.clear();
    }
    // Runs before the fixture's members are destroyed, so the form goes while the adapter it was
    // given still exists.
    void TearDown() override { ui::Application().DestroyForms(); }
    // Assigns the whole set instead of adding to it, so a test has to insert the game's path after
    // this call, or the path is lost.
    void InstallRuntime() { services.files = {cSystem + L"d3d9.dll", cSystem + L"d3dx9_35.dll"}; }
    // The prefix matches INI_WriteInt and INI_WriteBool alike and leaves out the reads.
    std::vector<std::string> Writes() const { return core.CallsStartingWith("INI_Write"); }
};

TEST_F(SaveAndLaunchTest, WritesEverySettingInOrderThenTheSeed) {
    const TGameValues& values = cWindowValues;
    form->ComboBox1.SetItemIndex(form->ComboBox1.IndexOf(ResolutionEntry(values), false));
    form->fullscreen.SetChecked(values.fullscreen == 1);
    form->VSync.SetChecked(values.screenVSync == 1);
    form->seEnemies.SetValue(values.cMaxEnemies);
    form->seTrees.SetValue(values.cMaxTrees);
    form->seMapSizeX.SetValue(values.cMapSizeX);
    form->seMapSizeZ.SetValue(values.cMapSizeZ);
    // The cast turns -1 into 0xFFFFFFFF for the unsigned member. The expected call still prints
    // -1, as the store takes a signed number.
    form->treeradius = static_cast<uint32_t>(values.cTreeRadius);
    form->InvertMouse.SetChecked(values.invertMouse == 1);
    form->TimeAdvance.SetValue(values.clockSecondsAdvance);
    form->HitsUntilDeath.SetValue(values.maxHitsTillDeath);
    // Replaces the seed the form holds with a known one, so the last write can be compared
    // exactly.
    form->seed_value = values.seed_value;
    InstallRuntime();
    services.files.insert(game);

    form->SaveAndPlayBtn.Click();

    // Compares complete call texts, so a wrong order, section, key, value or write flag fails, as
    // does an extra or missing write.
    EXPECT_EQ(Writes(), WriteCalls(values));
    EXPECT_EQ(services.opened, std::vector<std::wstring>{game});
    EXPECT_TRUE(errors.empty());
    EXPECT_TRUE(prompts.empty());
}

TEST_F(SaveAndLaunchTest, PastedTextThatIsNoIntegerIsWrittenAsZero) {
    TStandInEdit& enemies = TStandInEdit::On(form->seEnemies);
    form->seEnemies.Clear();
    enemies.Paste(L"abc");
    form->SaveSettings();
    // The expected 0 differs from the setting's default of 50, so falling back to the default
    // would fail here, as would leaving out the write.
    EXPECT_EQ(core.CallsStartingWith("INI_WriteInt(Game,cMaxEnemies"),
              std::vector<std::string>{"INI_WriteInt(Game,cMaxEnemies,0,0)"});
}

TEST_F(SaveAndLaunchTest, ResolutionIsWrittenOnlyWhenItSplitsIntoThreeIntegers) {
    struct Case {
        std::wstring entry;
        bool written;
    };
    // Only the first entry has three integers parted by a lower-case x. The others have too few or
    // too many parts, a capital X, letters for numbers, an empty middle part, or no text at all.
    for (const Case& c : std::vector<Case>{{L"1024x768x32", true},
                                           {L"1024x768", false},
                                           {L"1024x768x32x1", false},
                                           {L"1024X768X32", false},
                                           {L"axbxc", false},
                                           {L"1024xx32", false},
                                           {L"", false}}) {
        form->ComboBox1.Clear();
        // For the empty entry the box stays cleared with nothing selected, which stands for a
        // window without a resolution.
        if (!c.entry.empty()) {
            form->ComboBox1.AddItems({c.entry});
            form->ComboBox1.SetItemIndex(0);
        }
        // The form and the core are shared by all cases, so the log is emptied to keep the
        // previous case's writes out of this one.
        core.calls.clear();
        form->SaveSettings();
        auto writes = Writes();
        EXPECT_EQ(writes.size(), KeysWritten(c.written).size());
        EXPECT_EQ(WrittenKeys(writes), KeysWritten(c.written));
        // rfind with position 0 matches only at the start of the text. When the resolution is left
        // out, the first write is the fullscreen flag.
        EXPECT_EQ(writes.front().rfind("INI_WriteInt(Game,screenResW", 0) == 0, c.written);
        // Everything else is written either way.
        EXPECT_EQ(writes.back(),
                  "INI_WriteInt(MapGen32,seed_value," + std::to_string(form->seed_value) + ",1)");
    }
}

TEST_F(SaveAndLaunchTest, MissingRuntimeOffersTheDownloadAndStartsNothing) {
    struct Case {
        std::set<std::wstring> files;
        ui::TModalResult answer;
        std::vector<std::wstring> queried;
        std::vector<std::wstring> opened;
    };
    const std::vector<Case> cases = {
        // Without d3d9.dll the second file is never looked at.
        {{}, ui::TModalResult::Yes, {cSystem + L"d3d9.dll"}, {cDownloadPage}},
        {{}, ui::TModalResult::No, {cSystem + L"d3d9.dll"}, {}},
        {{}, ui::TModalResult::Cancel, {cSystem + L"d3d9.dll"}, {}},
        {{cSystem + L"d3d9.dll"},
         ui::TModalResult::Yes,
         {cSystem + L"d3d9.dll", cSystem + L"d3dx9_35.dll"},
         {cDownloadPage}},
    };
    for (const Case& c : cases) {
        services.files = c.files;
        // The game is present in every case, so a start that does not happen can only be due to
        // the missing runtime.
        services.files.insert(game);
        // The recorded lists grow with each click and are reset per case. The core's log is
        // deliberately left to grow, for the total after the loop.
        services.fileQueries.clear();
        services.opened.clear();
        prompts.clear();
        answer = c.answer;

        form->SaveAndPlayBtn.Click();

        // Exactly one prompt per click, with the same text, type, buttons and default whichever
        // file is missing.
        EXPECT_EQ(prompts, std::vector<TPrompt>{cRuntimePrompt});
        // The game's path is in none of the expected lists: the click ends before the launcher
        // looks for the game, even after a Yes.
        EXPECT_EQ(services.fileQueries, c.queried);
        EXPECT_EQ(services.opened, c.opened);
        EXPECT_TRUE(errors.empty()) << "the handler ends silently";
    }
    // Four clicks with 14 settings each make 56 writes, so no answer to the prompt keeps the
    // settings from being stored.
    EXPECT_EQ(Writes().size(), GameSettings().size() * cases.size())
        << "settings are stored before the check";
}

TEST_F(SaveAndLaunchTest, SystemDirectoryWithTrailingSeparatorIsNotDoubled) {
    // The fake's default has no trailing separator. With a second one added, the path would not
    // match the installed files and the runtime would count as missing.
    services.systemDirectory = L"C:\\windows\\system32\\";
    InstallRuntime();
    services.files.insert(game);
    form->SaveAndPlayBtn.Click();
    EXPECT_EQ(services.fileQueries[0], cSystem + L"d3d9.dll");
    EXPECT_EQ(services.opened, std::vector<std::wstring>{game});
}

TEST_F(SaveAndLaunchTest, MissingGameIsReportedAfterEverythingIsStored) {
    // Installs only the runtime files, so the runtime check passes and the game's path is the one
    // thing not found.
    InstallRuntime();
    form->SaveAndPlayBtn.Click();
    EXPECT_EQ(errors, std::vector<std::wstring>{L"Velmora.exe is missing."});
    // The count shows that the missing game did not cut the save short: all 14 settings are
    // written once.
    EXPECT_EQ(Writes().size(), GameSettings().size());
    EXPECT_TRUE(services.opened.empty());
    EXPECT_TRUE(prompts.empty());
}

TEST_F(SaveAndLaunchTest, EveryPressStartsTheGameAgainAndStoresTheSeed) {
    InstallRuntime();
    services.files.insert(game);
    form->SaveAndPlayBtn.Click();
    form->SaveAndPlayBtn.Click();
    // Nothing blocks a second press: the same path is opened twice, and each press writes the seed
    // once.
    EXPECT_EQ(services.opened, (std::vector<std::wstring>{game, game}));
    EXPECT_EQ(core.CallsStartingWith("INI_WriteInt(MapGen32,seed_value").size(), 2u);
}

} // namespace
