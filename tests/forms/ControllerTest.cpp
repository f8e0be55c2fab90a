// The two windows headless with a game controller: which control a direction reaches on the real
// layouts, at 100 % and 150 %, and what each button means in each window.

#include "launcher/VelmoraLauncherMain.h"
#include "mapgen/VelmoraLauncherMapGen.h"
#include "tests/support/FakePlatform.h"
#include "tests/support/FocusReach.h"
#include "tests/support/PreviewHostForm.h"
#include "tests/support/RecordingCore.h"
#include "tests/support/TestBackend.h"
#include "ui/Application.h"
#include "ui/FocusNavigation.h"
#include "ui/PadInput.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using ui::TDirection;
using ui::TPadButton;

std::string Reached(const ui::TControl& from, TDirection way) {
    const ui::TControl* to = ui::NearestControl(from, way);
    return to ? to->Name() : "(edge)";
}

class ControllerTest : public testing::TestWithParam<int> {
protected:
    void SetUp() override {
        backend->OnError = [this](const std::wstring& m) { errors.push_back(m); };
        adapter.modes[cFakePrimaryDisplay] = {{800, 600, 32}, {1024, 768, 32}, {1920, 1080, 32}};
        main = &ui::Application().CreateForm<TMainForm>(&adapter);
        main->TakeDpi(GetParam());
        host.seTrees.SetValue(2);
        host.seMapSizeX.SetValue(10000);
        host.seMapSizeZ.SetValue(10000);
        preview = std::make_unique<mapgen::TMapGenForm>(link);
        preview->TakeDpi(GetParam());
    }
    void TearDown() override {
        preview.reset();
        ui::Application().DestroyForms();
    }

    TRecordingCore core;
    TFakeServices services;
    TFakeDisplayAdapter adapter;
    TMainForm* main = nullptr;
    TPreviewHostForm host;
    mapgen::TMainWindowLink link = host.Link();
    std::unique_ptr<mapgen::TMapGenForm> preview;
    std::vector<std::wstring> errors;
    TScopedTestBackend backend; // a 1920 x 1080 screen
};

TEST_P(ControllerTest, DirectionsReachTheNearestControlThatWay) {
    struct TCase {
        const char* from;
        TDirection way;
        const char* to;
    } cases[] = {
        {"seEnemies", TDirection::Down, "seMapSizeX"},
        {"seEnemies", TDirection::Right, "TimeAdvance"},
        {"seEnemies", TDirection::Up, "ComboBox1"},
        {"ComboBox1", TDirection::Down, "seEnemies"},
        {"ComboBox1", TDirection::Right, "fullscreen"},
        {"fullscreen", TDirection::Up, "VSync"},
        {"VSync", TDirection::Left, "ComboBox1"},
        {"seTrees", TDirection::Right, "MapPreviewBtn"},
        {"MapPreviewBtn", TDirection::Down, "Button1"},
        {"seMapSizeX", TDirection::Down, "InvertMouse"},
        {"InvertMouse", TDirection::Down, "SaveAndPlayBtn"},
        {"SaveAndPlayBtn", TDirection::Right, "Button1"},
        {"Button1", TDirection::Left, "SaveAndPlayBtn"},
        {"ComboBox1", TDirection::Up, "VSync"}, // above it, if to the right
        // Nothing past the window's edges.
        {"VSync", TDirection::Up, "(edge)"},
        {"ComboBox1", TDirection::Left, "(edge)"},
        {"SaveAndPlayBtn", TDirection::Down, "(edge)"},
        {"Button1", TDirection::Right, "(edge)"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(Reached(*main->FindControl(c.from), c.way), c.to) << c.from << " " << int(c.way);
    ExpectEveryControlReachable(*main);
}

TEST_P(ControllerTest, ThePreviewsControlsLieInOneRow) {
    const ui::TControl& seed = preview->SeedSpinEdit;
    EXPECT_EQ(Reached(preview->ShowPathCheckbox, TDirection::Right), "SeedSpinEdit");
    EXPECT_EQ(Reached(seed, TDirection::Right), "SaveBtn");
    EXPECT_EQ(Reached(preview->SaveBtn, TDirection::Right), "RegenerateBtn");
    EXPECT_EQ(Reached(preview->RegenerateBtn, TDirection::Right), "(edge)");
    for (TDirection way : {TDirection::Up, TDirection::Down})
        for (ui::TControl* c : TabStops(*preview))
            EXPECT_EQ(Reached(*c, way), "(edge)") << c->Name();
    ExpectEveryControlReachable(*preview);
}

TEST_P(ControllerTest, AButtonDoesWhatItsClickOrKeyDoes) {
    // A direction with nothing focused starts at the first control of the tab order.
    main->PadPress(TPadButton::Down);
    EXPECT_EQ(main->ActiveControl(), &main->ComboBox1);

    // On the closed list: LB and RB choose the neighbouring modes, as the arrow keys do, with
    // the list's change event; A opens it.
    int listChanges = 0;
    main->ComboBox1.OnChange = [&] { ++listChanges; };
    main->ComboBox1.SetItemIndex(0);
    main->PadPress(TPadButton::LB);
    EXPECT_EQ(main->ComboBox1.ItemIndex(), 0) << "nothing before the first mode";
    main->PadPress(TPadButton::RB);
    EXPECT_EQ(main->ComboBox1.ItemIndex(), 1);
    EXPECT_EQ(listChanges, 1);
    main->PadPress(TPadButton::A);
    EXPECT_TRUE(main->ComboBox1.DroppedDown());

    // A number field steps by its own step.
    main->SetActiveControl(&main->TimeAdvance);
    main->TimeAdvance.SetValue(60);
    main->PadPress(TPadButton::RB);
    EXPECT_EQ(main->TimeAdvance.Value(), 70);
    main->PadPress(TPadButton::LB);
    main->PadPress(TPadButton::LB);
    EXPECT_EQ(main->TimeAdvance.Value(), 50);

    // A toggles a check box with its click event, and clicks a button.
    main->SetActiveControl(&main->VSync);
    int vsyncClicks = 0;
    main->VSync.OnClick = [&] { ++vsyncClicks; };
    const bool vsync = main->VSync.Checked();
    main->PadPress(TPadButton::A);
    EXPECT_NE(main->VSync.Checked(), vsync);
    EXPECT_EQ(vsyncClicks, 1);
    int resets = 0;
    main->Button1.OnClick = [&] { ++resets; };
    main->SetActiveControl(&main->Button1);
    main->PadPress(TPadButton::A);
    EXPECT_EQ(resets, 1);

    // B and Y mean nothing in the main window; Menu is "Save and play game" wherever the focus.
    int saves = 0;
    main->SaveAndPlayBtn.OnClick = [&] { ++saves; };
    EXPECT_FALSE(main->PadPress(TPadButton::B));
    EXPECT_FALSE(main->PadPress(TPadButton::Y));
    main->PadPress(TPadButton::Menu);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(resets, 1);
    EXPECT_TRUE(errors.empty());
}

TEST_P(ControllerTest, ThePreviewsButtons) {
    preview->ShowModal(); // headless: shown at once
    preview->SetActiveControl(&preview->ShowPathCheckbox);
    // LB and RB step the seed wherever the focus is.
    preview->SeedSpinEdit.SetValue(100);
    preview->PadPress(TPadButton::RB);
    EXPECT_EQ(preview->SeedSpinEdit.Value(), 101);
    preview->PadPress(TPadButton::LB);
    preview->PadPress(TPadButton::LB);
    EXPECT_EQ(preview->SeedSpinEdit.Value(), 99);
    // Y is "New map"; Menu means nothing here; B closes the window as its close box does.
    int newMaps = 0;
    preview->RegenerateBtn.OnClick = [&] { ++newMaps; };
    preview->PadPress(TPadButton::Y);
    EXPECT_EQ(newMaps, 1);
    EXPECT_FALSE(preview->PadPress(TPadButton::Menu));
    EXPECT_TRUE(preview->Visible());
    preview->PadPress(TPadButton::B);
    EXPECT_FALSE(preview->Visible());
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Dpi, ControllerTest, testing::Values(96, 144),
                         [](const testing::TestParamInfo<int>& param) {
                             return "At" + std::to_string(param.param);
                         });

} // namespace
