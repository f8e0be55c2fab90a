// The main window headless: what it reads from the store at start, how "Reset to default"
// walks the core modes, and what it does when a step fails.

#include "launcher/DisplayModeList.h"
#include "launcher/VelmoraLauncherMain.h"
#include "platform/ExecutablePath.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/GameSettings.h"
#include "tests/support/RecordingCore.h"
#include "tests/support/TestBackend.h"
#include "ui/Application.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

class MainFormTest : public testing::Test {
protected:
    TRecordingCore core;
    TFakeServices services;
    TFakeDisplayAdapter adapter;
    std::vector<std::wstring> errors;
    TScopedTestBackend backend;

    void SetUp() override {
        adapter.modes[cFakePrimaryDisplay] = {{800, 600, 32}, {1024, 768, 32}, {1920, 1080, 32}};
        backend->OnError = [this](const std::wstring& m) { errors.push_back(m); };
    }
    void TearDown() override { ui::Application().DestroyForms(); }
    TMainForm& Create() { return ui::Application().CreateForm<TMainForm>(&adapter); }
};

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every read the window makes, in order, with the default it passes: the game's title, maker and
// version for the caption, then the game's settings.
const std::vector<std::string> cSettingsReads =
    Concat({"INI_ReadString(Product,Title,,256)", "INI_ReadString(Product,Author,,256)",
            "INI_ReadString(Product,Version,,256)"},
           ReadCalls());

// The read of one setting, with the default it passes, as the recording core logs it.
std::string ReadCallOf(const std::string& key) {
    for (const std::string& call : ReadCalls())
        if (call.find("," + key + ",") != std::string::npos)
            return call;
    ADD_FAILURE() << "no read of " << key;
    return {};
}

// The recording core's store holding the values (by "Section/Key").
std::map<std::string, std::string> StoreHolding(const TGameValues& values) {
    std::map<std::string, std::string> store;
    for (const TGameSetting& setting : GameSettings())
        store[std::string(setting.section) + "/" + setting.key] =
            std::to_string(values.*setting.value);
    return store;
}

// What the window shows of the game's settings.
struct TShown {
    std::wstring resolution;
    bool vsync, fullscreen, invertMouse;
    std::wstring enemies, trees, mapSizeX, mapSizeZ, clockSpeed, health;
    uint32_t treeRadius;
};

// What the window shows when it holds the values.
TShown ShownFor(const TGameValues& v) {
    return {ResolutionEntry(v),
            v.screenVSync == 1,
            v.fullscreen == 1,
            v.invertMouse == 1,
            std::to_wstring(v.cMaxEnemies),
            std::to_wstring(v.cMaxTrees),
            std::to_wstring(v.cMapSizeX),
            std::to_wstring(v.cMapSizeZ),
            std::to_wstring(v.clockSecondsAdvance),
            std::to_wstring(v.maxHitsTillDeath),
            uint32_t(v.cTreeRadius)};
}

// The store's defaults, as the window shows them.
const TShown cShownDefaults = ShownFor(StoreDefaults());

void ExpectShows(const TMainForm& form, const TShown& shown) {
    EXPECT_EQ(form.ComboBox1.Text(), shown.resolution);
    EXPECT_EQ(form.VSync.Checked(), shown.vsync);
    EXPECT_EQ(form.fullscreen.Checked(), shown.fullscreen);
    EXPECT_EQ(form.InvertMouse.Checked(), shown.invertMouse);
    EXPECT_EQ(form.seEnemies.Text(), shown.enemies);
    EXPECT_EQ(form.seTrees.Text(), shown.trees);
    EXPECT_EQ(form.seMapSizeX.Text(), shown.mapSizeX);
    EXPECT_EQ(form.seMapSizeZ.Text(), shown.mapSizeZ);
    EXPECT_EQ(form.TimeAdvance.Text(), shown.clockSpeed);
    EXPECT_EQ(form.HitsUntilDeath.Text(), shown.health);
    EXPECT_EQ(form.treeradius, shown.treeRadius);
}

TEST_F(MainFormTest, StartReadsEverySettingInModeThreeThenDrawsASeed) {
    core.store = StoreHolding({.screenResW = 1024,
                               .screenResH = 768,
                               .screenResB = 32,
                               .fullscreen = 1,
                               .screenVSync = 1,
                               .cMaxEnemies = 7,
                               .cMaxTrees = 300,
                               .cMapSizeX = 20000,
                               .cMapSizeZ = 30000,
                               .cTreeRadius = 150,
                               .invertMouse = 1,
                               .clockSecondsAdvance = 90,
                               .maxHitsTillDeath = 3,
                               .seed_value = 999});
    core.store.insert({{"Product/Title", "Velmora"},
                       {"Product/Author", "Velmora Games"},
                       {"Product/Version", "1.0.0"}});
    core.nextSeed = 4242;
    TMainForm& form = Create();

    auto expected = Concat({"COR_Initialize(3)"}, cSettingsReads);
    expected.push_back("MAP_RandomSeed()");
    EXPECT_EQ(core.calls, expected);
    EXPECT_TRUE(errors.empty());

    EXPECT_EQ(form.Caption(), L"Velmora by Velmora Games, Version 1.0.0");
    ExpectShows(form, {L"1024x768x32", true, true, true, L"7", L"300", L"20000", L"30000", L"90",
                       L"3", 150});
    // The stored seed is never read back: every start draws a new one.
    EXPECT_EQ(form.seed_value, 4242);
    // The game is looked up relative to the launcher's own folder.
    ASSERT_EQ(services.directoryChanges.size(), 1u);
    EXPECT_EQ(services.directoryChanges[0],
              std::filesystem::path(platform::OwnExecutableFolder()).wstring());
}

TEST_F(MainFormTest, EmptyStoreGivesDefaultsAndTheBareCaption) {
    TMainForm& form = Create();
    EXPECT_EQ(form.Caption(), L" by , Version ");
    ExpectShows(form, cShownDefaults);
}

TEST_F(MainFormTest, StoredResolutionSelectsItsEntryOrElseTheFirst) {
    struct Case {
        const char *w, *h, *b;
        std::wstring selected;
    };
    for (const Case& c : std::vector<Case>{{"1024", "768", "32", L"1024x768x32"},
                                           {"1920", "1080", "32", L"1920x1080x32"},
                                           {"1000", "700", "32", L"800x600x32"},
                                           {"1024", "768", "16", L"800x600x32"}}) {
        core.store = {{"Game/screenResW", c.w}, {"Game/screenResH", c.h}, {"Game/screenResB", c.b}};
        TMainForm& form = Create();
        EXPECT_EQ(form.ComboBox1.Text(), c.selected) << c.w << "x" << c.h << "x" << c.b;
        EXPECT_EQ(form.ComboBox1.ItemIndex(), form.ComboBox1.IndexOf(c.selected, false));
        ui::Application().DestroyForms();
    }
}

TEST_F(MainFormTest, BooleanKeysTickOnlyOnExactlyOne) {
    for (auto [stored, ticked] : std::vector<std::pair<const char*, bool>>{
             {"1", true}, {"0", false}, {"2", false}, {"-1", false}}) {
        core.store = {{"Game/screenVSync", stored},
                      {"Game/fullscreen", stored},
                      {"Game/invertMouse", stored}};
        TMainForm& form = Create();
        EXPECT_EQ(form.VSync.Checked(), ticked) << stored;
        EXPECT_EQ(form.fullscreen.Checked(), ticked) << stored;
        EXPECT_EQ(form.InvertMouse.Checked(), ticked) << stored;
        ui::Application().DestroyForms();
    }
}

TEST_F(MainFormTest, ModeListFallsBackToEighteenEntriesOnlyWhenTheAdapterReportsNone) {
    adapter.modes[cFakePrimaryDisplay] = {{0, 0, 32}, {640, 0, 16}};
    TMainForm& fallback = Create();
    EXPECT_EQ(fallback.ComboBox1.Items(), std::vector<std::wstring>(cFallbackDisplayModes.begin(),
                                                                    cFallbackDisplayModes.end()));
    ui::Application().DestroyForms();

    adapter.modes[cFakePrimaryDisplay] = {{1280, 1024, 32}, {800, 600, 16}, {800, 600, 16}};
    TMainForm& reported = Create();
    EXPECT_EQ(reported.ComboBox1.Items(),
              (std::vector<std::wstring>{L"800x600x16", L"1280x1024x32"}));
}

TEST_F(MainFormTest, ResetShowsTheStoreDefaultsAndWritesNothing) {
    core.store = {{"Product/Title", "Velmora"}, {"Game/cMaxEnemies", "7"},
                  {"Game/cTreeRadius", "150"},  {"Game/screenVSync", "1"},
                  {"Game/screenResW", "1024"},  {"Game/screenResH", "768"}};
    TMainForm& form = Create();
    form.seEnemies.SetValue(99);
    form.seTrees.SetValue(5);
    form.seMapSizeX.SetValue(1);
    form.seMapSizeZ.SetValue(2);
    form.TimeAdvance.SetValue(3);
    form.HitsUntilDeath.SetValue(4);
    form.InvertMouse.SetChecked(true);
    form.fullscreen.SetChecked(true);
    form.ComboBox1.SetItemIndex(2);
    form.seed_value = 77;
    core.calls.clear();

    form.Button1.Click();

    auto expected = Concat({"COR_Uninitialize()", "COR_Initialize(1)"}, cSettingsReads);
    expected.push_back("COR_Uninitialize()");
    expected.push_back("COR_Initialize(3)");
    EXPECT_EQ(core.calls, expected);
    EXPECT_EQ(core.mode, 3);
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(form.Caption(), L" by , Version ");
    ExpectShows(form, cShownDefaults);
    EXPECT_EQ(form.seed_value, 77);
}

TEST_F(MainFormTest, ResetReturnsToModeThreeWhateverStepFails) {
    struct Case {
        std::string call;              // the call that fails...
        int occurrence;                // ...the n-th time it is made during the reset
        std::vector<std::string> tail; // the calls made after it
    };
    const std::vector<Case> cases = {
        // A failing read ends the reads; the library still leaves mode 1 and returns to 3.
        {ReadCallOf("cMaxTrees"), 1, {"COR_Uninitialize()", "COR_Initialize(3)"}},
        // Mode 1 could not be entered: nothing is read, mode 3 is restored.
        {"COR_Initialize(1)", 1, {"COR_Initialize(3)"}},
        // Leaving mode 1 failed: mode 3 is still restored.
        {"COR_Uninitialize()", 2, {"COR_Initialize(3)"}},
    };
    for (const Case& c : cases) {
        TMainForm& form = Create();
        form.seed_value = 5;
        core.calls.clear();
        errors.clear();
        int seen = 0;
        core.onCall = [&](const std::string& call) {
            if (call == c.call && ++seen == c.occurrence)
                throw std::runtime_error("store unavailable");
        };
        form.Button1.Click();
        core.onCall = nullptr;

        auto failedAt = core.calls.begin();
        for (int n = 0; n < c.occurrence; ++n)
            failedAt = std::find(n == 0 ? failedAt : failedAt + 1, core.calls.end(), c.call);
        ASSERT_NE(failedAt, core.calls.end()) << c.call;
        EXPECT_EQ(std::vector<std::string>(failedAt + 1, core.calls.end()), c.tail) << c.call;
        EXPECT_EQ(errors, std::vector<std::wstring>{L"store unavailable"}) << c.call;
        EXPECT_EQ(form.seed_value, 5);
        ui::Application().DestroyForms();
    }
}

TEST_F(MainFormTest, FailureDuringCreationIsShownAndTheWindowStillExists) {
    core.onCall = [](const std::string& call) {
        if (call == "COR_Initialize(3)")
            throw std::runtime_error("core library refused to start");
    };
    TMainForm& form = Create();
    core.onCall = nullptr;
    EXPECT_EQ(errors, std::vector<std::wstring>{L"core library refused to start"});
    // The steps after the failing one were skipped: no read, no seed.
    EXPECT_EQ(core.calls, std::vector<std::string>{"COR_Initialize(3)"});
    EXPECT_EQ(ui::Application().MainForm(), &form);
    EXPECT_EQ(form.ComboBox1.Items().size(), 3u);
}

TEST_F(MainFormTest, DestroyingTheWindowTakesTheLibraryOutOfItsMode) {
    Create();
    core.calls.clear();
    ui::Application().DestroyForms();
    EXPECT_EQ(core.calls, std::vector<std::string>{"COR_Uninitialize()"});
}

} // namespace
