// The map preview window, headless, against the recording core library: fitting to the screen,
// the drawing pixel by pixel, the show/seed/save roads and the answers to bad input.

#include "mapgen/VelmoraLauncherMapGen.h"
#include "tests/support/AllocationLimit.h"
#include "tests/support/BitmapInspection.h"
#include "tests/support/PreviewHostForm.h"
#include "tests/support/RecordingCore.h"
#include "tests/support/StandInEdit.h"
#include "tests/support/TestBackend.h"
#include "ui/Application.h"
#include "ui/Peer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t cWhite = 0xFFFFFF;
constexpr uint32_t cOlive = 0x808000;
constexpr uint32_t cBlack = 0x000000;
constexpr uint32_t cGreen = 0x008000;
constexpr uint32_t cMaroon = 0x800000;
constexpr uint32_t cBlue = 0x0000FF;

struct TBox {
    int left, top, right, bottom; // inclusive
    int Width() const { return right - left + 1; }
    int Height() const { return bottom - top + 1; }
};

std::optional<TBox> BoxOf(const ui::TBitmap32& picture, uint32_t colour) {
    std::optional<TBox> box;
    for (int y = 0; y < picture.Height; ++y)
        for (int x = 0; x < picture.Width; ++x)
            if (Pixel(picture, x, y) == colour) {
                if (!box)
                    box = TBox{x, y, x, y};
                box->left = std::min(box->left, x);
                box->top = std::min(box->top, y);
                box->right = std::max(box->right, x);
                box->bottom = std::max(box->bottom, y);
            }
    return box;
}

// Stands in for the picture's native peer and counts the drawings: each starts by emptying
// the picture.
class TDrawCounter : public ui::TPeer {
public:
    explicit TDrawCounter(const ui::TImage& counted) : image(counted) {}
    void Changed(ui::TChange what) override {
        if (what == ui::TChange::Picture && image.Picture().Empty())
            ++draws;
    }
    int draws = 0;

private:
    const ui::TImage& image;
};

class MapGenFormTest : public testing::Test {
protected:
    void SetUp() override {
        backend->OnError = [this](const std::wstring& m) { errors.push_back(m); };
        host.seTrees.SetValue(2);
        host.seMapSizeX.SetValue(10000);
        host.seMapSizeZ.SetValue(10000);
        form = std::make_unique<mapgen::TMapGenForm>(link);
        auto counter = std::make_unique<TDrawCounter>(form->MapImage);
        drawCounter = counter.get();
        form->MapImage.SetPeer(std::move(counter));
    }

    size_t Generations() const { return core.CallsStartingWith("MAP_GenerateMap").size(); }
    int Draws() const { return drawCounter->draws; }

    // The fit tests find the factor for a panel of their own height, so that their cases at the
    // edge of a fit stay where they are whatever the layout's panel (checked on its own).
    static constexpr int cFitPanelHeight = 45;
    void UseFitPanel() {
        ui::TBounds panel = form->ControlPanel.DesignBounds();
        panel.Height = cFitPanelHeight;
        form->ControlPanel.SetBounds(panel);
    }

    // Shown as the main window's "Map Preview" does it; headless ShowModal returns at once.
    void Show() { form->ShowModal(); }

    TRecordingCore core;
    TPreviewHostForm host;
    mapgen::TMainWindowLink link = host.Link();
    std::unique_ptr<mapgen::TMapGenForm> form;
    std::vector<std::wstring> errors;
    TDrawCounter* drawCounter = nullptr;
    TScopedTestBackend backend; // a 1920 x 1080 screen unless a test sets another
};

// Where a control stands in the window's client area, in physical pixels.
ui::TBounds InClient(const ui::TControl& control) {
    ui::TBounds bounds = control.PhysicalBounds();
    for (const ui::TControl* parent = control.Parent(); parent && parent->Parent();
         parent = parent->Parent()) {
        bounds.Left += parent->PhysicalBounds().Left;
        bounds.Top += parent->PhysicalBounds().Top;
    }
    return bounds;
}

int Right(const ui::TBounds& b) {
    return b.Left + b.Width;
}

int Bottom(const ui::TBounds& b) {
    return b.Top + b.Height;
}

bool Inside(const ui::TBounds& inner, const ui::TBounds& outer) {
    return inner.Left >= outer.Left && inner.Top >= outer.Top && Right(inner) <= Right(outer) &&
           Bottom(inner) <= Bottom(outer);
}

bool Overlap(const ui::TBounds& a, const ui::TBounds& b) {
    return a.Left < Right(b) && b.Left < Right(a) && a.Top < Bottom(b) && b.Top < Bottom(a);
}

// What the window's layout must give, whatever the place of each control: the picture above the
// panel, the panel's controls all inside it, apart and in their order, in any window the map
// and the DPI make.
void ExpectWindowHoldsItsControls(const mapgen::TMapGenForm& form) {
    const int width = form.ClientWidth(), height = form.ClientHeight();
    const ui::TBounds panel = InClient(form.ControlPanel);
    // The panel runs the whole width along the bottom and grows with the DPI.
    EXPECT_GT(panel.Height, 0);
    EXPECT_EQ(panel, (ui::TBounds{0, height - panel.Height, width, panel.Height}));
    EXPECT_EQ(panel.Height, form.Scale(form.ControlPanel.DesignBounds().Height));
    // The picture fills the rest, one bitmap pixel to a screen pixel.
    EXPECT_EQ(InClient(form.MapImage), (ui::TBounds{0, 0, width, height - panel.Height}));
    EXPECT_EQ(form.MapImage.Picture().Width, width);
    EXPECT_EQ(form.MapImage.Picture().Height, height - panel.Height);

    // Every control of the panel shows whole inside it, none over another.
    const std::vector<ui::TControl*>& controls = form.ControlPanel.Controls();
    for (size_t i = 0; i < controls.size(); ++i) {
        const ui::TBounds b = InClient(*controls[i]);
        EXPECT_TRUE(b.Width > 0 && b.Height > 0 && Inside(b, panel)) << controls[i]->Name();
        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(Overlap(b, InClient(*controls[j])))
                << controls[i]->Name() << " and " << controls[j]->Name();
    }
    // Left to right, with room between: the path's box; the seed's label, the field and the
    // button that keeps it; the button for a new map at the right edge.
    const ui::TControl* const row[] = {&form.ShowPathCheckbox, &form.SeedLabel, &form.SeedSpinEdit,
                                       &form.SaveBtn, &form.RegenerateBtn};
    for (size_t i = 0; i + 1 < std::size(row); ++i)
        EXPECT_LT(Right(InClient(*row[i])), InClient(*row[i + 1]).Left)
            << row[i]->Name() << " before " << row[i + 1]->Name();
    // The label stands level with the field it names and reads in the field's size.
    const ui::TBounds label = InClient(form.SeedLabel), seed = InClient(form.SeedSpinEdit);
    const int labelMiddle = label.Top + label.Height / 2;
    EXPECT_TRUE(labelMiddle >= seed.Top && labelMiddle < Bottom(seed));
    EXPECT_EQ(form.SeedLabel.EffectiveFontHeight(), form.SeedSpinEdit.EffectiveFontHeight());
    // The two buttons stand on one line, of one height.
    const ui::TBounds save = InClient(form.SaveBtn), newMap = InClient(form.RegenerateBtn);
    EXPECT_EQ(save.Top, newMap.Top);
    EXPECT_EQ(save.Height, newMap.Height);
}

TEST_F(MapGenFormTest, WindowIsTheDesignedOne) {
    EXPECT_EQ(form->Caption(), L"Map Preview");
    EXPECT_EQ(form->Position, ui::poMainFormCenter);
    EXPECT_EQ(form->DefaultButton(), &form->RegenerateBtn);
    EXPECT_TRUE(form->ShowPathCheckbox.Checked());
    EXPECT_EQ(form->SeedSpinEdit.Increment, 1);
    EXPECT_EQ(form->SeedLabel.Caption(), L"Seed:");
    EXPECT_EQ(form->SeedLabel.LabelledControl(), &form->SeedSpinEdit);
    // Tab starts at the button for a new map, then the seed it changes, the path's box and
    // the button that keeps the seed.
    std::vector<std::string> tabOrder;
    for (ui::TControl* c : form->ControlPanel.ChildrenInTabOrder())
        if (c->TabStop())
            tabOrder.push_back(c->Name());
    EXPECT_EQ(tabOrder, (std::vector<std::string>{"RegenerateBtn", "SeedSpinEdit",
                                                  "ShowPathCheckbox", "SaveBtn"}));
}

// A map narrower than the panel's controls, the default one and a large one, at 100 %, 150 %
// and 200 %: the map keeps one pixel per factor units while the controls grow, and the window
// is always wide enough for them.
TEST_F(MapGenFormTest, WindowHoldsItsControlsWhateverTheMapAndDpi) {
    struct TMap {
        const char* storedFactor;
        int32_t side;
    };
    for (const TMap map : {TMap{"50", 10000}, TMap{"20", 10000}, TMap{"20", 40000}})
        for (int dpi : {96, 144, 192}) {
            SCOPED_TRACE(testing::Message()
                         << map.side << " at factor " << map.storedFactor << ", " << dpi << " dpi");
            core.store["MapViewer/miniatureFactor"] = map.storedFactor;
            host.seMapSizeX.SetValue(map.side);
            host.seMapSizeZ.SetValue(map.side);
            form->SetDpi(dpi);
            Show();
            form->Close();
            ExpectWindowHoldsItsControls(*form);
        }
}

// FitToScreen: client size and factor for a map, a starting factor from the store and the
// window's own minimum width, on a 1920 x 1080 screen unless given.
struct TFitCase {
    const char* name;
    int32_t mapX, mapZ;
    const char* storedFactor; // null: key absent, the default 20 applies
    int minClientWidth;
    int screenW, screenH;
    int dpi;
    int32_t factor;
    int clientW, clientH;
};
void PrintTo(const TFitCase& c, std::ostream* os) {
    *os << c.name;
}

class FitToScreenTest : public MapGenFormTest, public testing::WithParamInterface<TFitCase> {};

TEST_P(FitToScreenTest, SizesTheWindowAndRaisesTheFactor) {
    const TFitCase& c = GetParam();
    backend->ScreenWidth = c.screenW;
    backend->ScreenHeight = c.screenH;
    host.seMapSizeX.SetValue(c.mapX);
    host.seMapSizeZ.SetValue(c.mapZ);
    if (c.storedFactor)
        core.store["MapViewer/miniatureFactor"] = c.storedFactor;
    form->SetMinClientWidth(c.minClientWidth);
    UseFitPanel();
    form->SetDpi(c.dpi);
    host.seTrees.SetValue(0);
    Show();
    EXPECT_EQ(form->miniatureFactor, c.factor);
    EXPECT_EQ(form->ClientWidth(), c.clientW);
    EXPECT_EQ(form->ClientHeight(), c.clientH);
    // The panel scales with the DPI; the picture above it keeps one pixel per physical pixel.
    EXPECT_EQ(form->MapImage.Picture().Width, c.clientW);
    EXPECT_EQ(form->MapImage.Picture().Height, c.clientH - form->Scale(cFitPanelHeight));
    EXPECT_TRUE(errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Maps, FitToScreenTest,
    testing::Values(
        TFitCase{"DefaultMapFitsAtTwenty", 10000, 10000, nullptr, 120, 1920, 1080, 96, 20, 500,
                 545},
        TFitCase{"LargeMapClimbsToFortyFour", 40000, 40000, "20", 120, 1920, 1080, 96, 44, 909,
                 954},
        // At 150 % and 200 % only the panel grows: 45 design pixels become 68 and 90.
        TFitCase{"DefaultMapAt150Percent", 10000, 10000, "20", 120, 1920, 1080, 144, 20, 500, 568},
        TFitCase{"LargeMapAt200Percent", 40000, 40000, "20", 120, 1920, 1080, 192, 46, 869, 959},
        // Exactly nine tenths fits: 900 of 1000 at 20, 901 needs 21.
        TFitCase{"ExactlyNineTenthsFits", 18000, 1000, "20", 120, 1000, 1000, 96, 20, 900, 95},
        TFitCase{"OnePixelMoreDoesNot", 18020, 1000, "20", 120, 1000, 1000, 96, 21, 858, 92},
        // The window takes its minimum width; that still fits, so the factor stays.
        TFitCase{"SmallerThanWindowMinimum", 1000, 1000, "20", 120, 1920, 1080, 96, 20, 120, 95},
        TFitCase{"HugeMapFitsAtOnce", 2147483647, 10000, "20", 120, 1920, 1080, 96, 1242038, 1728,
                 45},
        TFitCase{"ZeroFactorFromStoreCountsAsOne", 10000, 10000, "0", 120, 1920, 1080, 96, 11, 909,
                 954},
        TFitCase{"NegativeFactorFromStoreCountsAsOne", 1000, 900, "-7", 120, 1920, 1080, 96, 1,
                 1000, 945},
        // A minimum wider than nine tenths of the screen never fits: the search ends anyway,
        // with the factor at which the map itself fits.
        TFitCase{"MinimumWiderThanScreenStillEnds", 10000, 10000, "20", 1800, 1920, 1080, 96, 20,
                 1800, 545}),
    [](const testing::TestParamInfo<TFitCase>& test) { return std::string(test.param.name); });

TEST_F(MapGenFormTest, FitToScreenNeverLowersTheStoredFactor) {
    core.store["MapViewer/miniatureFactor"] = "50";
    Show();
    EXPECT_EQ(form->miniatureFactor, 50);
    // 10000 / 50 = 200 asked; the window keeps the width its panel's controls need.
    EXPECT_EQ(form->ClientWidth(), form->MinClientWidth());
    EXPECT_EQ(form->MapImage.Picture().Height, 200);
    EXPECT_EQ(form->ClientHeight(), 200 + form->ControlPanel.PhysicalBounds().Height);
}

// A window that adds its own rows to the client height it is asked for (as a wrapped menu bar
// would), and counts how often it is resized.
class TPaddedWindow : public ui::TFormPeer {
public:
    TPaddedWindow(ui::TForm& padded, int padding) : form(padded), extraHeight(padding) {}
    void SetClientSize(int width, int height) override {
        ++resizes;
        // A width change passes the current (padded) height along: keep the one last asked.
        if (height != form.ClientHeight())
            askedHeight = height;
        form.ClientSizeChanged(width, askedHeight + extraHeight);
    }
    void Changed(ui::TChange) override {}
    void Show() override {}
    void Hide() override {}
    void RunModal() override {}
    void EndModal() override {}
    void Center() override {}
    void MakeWindow() override {}
    void CreateControls() override {}
    std::pair<int, int> TextSize(const ui::TControl&, const std::wstring&, bool) override {
        return {};
    }
    int resizes = 0;

private:
    ui::TForm& form;
    int extraHeight;
    int askedHeight = 0;
};

struct TResizeCase {
    const char* name;
    int32_t mapX, mapZ;
    int extraHeight;
    int32_t factor;
    int maxResizes;
};
void PrintTo(const TResizeCase& c, std::ostream* os) {
    *os << c.name;
}

class FitToScreenResizeTest : public MapGenFormTest,
                              public testing::WithParamInterface<TResizeCase> {};

TEST_P(FitToScreenResizeTest, FindsTheStepwiseFactorWithFewResizes) {
    const TResizeCase& c = GetParam();
    auto window = std::make_unique<TPaddedWindow>(*form, c.extraHeight);
    TPaddedWindow& peer = *window;
    form->SetPeer(std::move(window));
    UseFitPanel();
    host.seMapSizeX.SetValue(c.mapX);
    host.seMapSizeZ.SetValue(c.mapZ);
    form->miniatureFactor = 20;
    form->FitToScreen();
    EXPECT_EQ(form->miniatureFactor, c.factor);
    EXPECT_LE(peer.resizes, c.maxResizes);
    EXPECT_LE(form->ClientHeight(), 972);
    form->SetPeer(nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, FitToScreenResizeTest,
    testing::Values(
        // One width and one height, where stepping would resize 2.4 million times.
        TResizeCase{"HugeMapResizesOnce", 2147483647, 2147483647, 0, 2147483647 / 928 + 1, 2},
        // 40000 / f + 45 + 100 <= 972 first holds at f = 49: found by halving, not stepping.
        TResizeCase{"WindowTakingMoreThanAskedIsSearched", 40000, 40000, 100, 49, 40}),
    [](const testing::TestParamInfo<TResizeCase>& test) { return std::string(test.param.name); });

// Drawing: map 4000 x 3000 at factor 20 on the 500 x 500 picture of a 10000 x 10000 showing.
class DrawMapTest : public MapGenFormTest {
protected:
    void SetUp() override {
        MapGenFormTest::SetUp();
        host.seTrees.SetValue(0);
        core.waypointCount = 0;
        // The picture is the map's own, however wide the panel's controls make the window.
        form->SetMinClientWidth(120);
        Show();
        host.seMapSizeX.SetValue(4000);
        host.seMapSizeZ.SetValue(3000);
    }
    const ui::TBitmap32& Picture() const { return form->MapImage.Picture(); }
};

TEST_F(DrawMapTest, GroundIsAnOliveRectangleWithBlackOutline) {
    form->DrawMap();
    ASSERT_EQ(Picture().Width, 500);
    ASSERT_EQ(Picture().Height, 500);
    // From (0, 0) to (200, 150), right and bottom edges excluded.
    EXPECT_EQ(Pixel(Picture(), 0, 0), cBlack);
    EXPECT_EQ(Pixel(Picture(), 199, 40), cBlack);
    EXPECT_EQ(Pixel(Picture(), 40, 149), cBlack);
    EXPECT_EQ(Pixel(Picture(), 1, 1), cOlive);
    EXPECT_EQ(Pixel(Picture(), 198, 148), cOlive);
    EXPECT_EQ(Pixel(Picture(), 200, 40), cWhite);
    EXPECT_EQ(Pixel(Picture(), 40, 150), cWhite);
    EXPECT_EQ(Pixel(Picture(), 499, 499), cWhite);
    // The centre: 4000 / 2 / 20 = 100, 3000 / 2 / 20 = 75.
    EXPECT_EQ(Pixel(Picture(), 100, 75), cBlue);
}

TEST_F(DrawMapTest, CircleOfRadiusFiveSpansTenPixels) {
    form->mbTrees = {{1000, 2000}}; // (50, 100), radius 100 / 20 = 5
    form->DrawMap();
    auto box = BoxOf(Picture(), cMaroon);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->left, 45);
    EXPECT_EQ(box->top, 95);
    EXPECT_EQ(box->Width(), 10);
    EXPECT_EQ(box->Height(), 10);

    // The radius is the stored unsigned value taken as signed: 2^32 - 100 is -100, whose box
    // (55, 105)-(45, 95) is the same circle, not one of 214748359 pixels.
    host.treeradius = static_cast<uint32_t>(-100);
    form->DrawMap();
    box = BoxOf(Picture(), cMaroon);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->left, 45);
    EXPECT_EQ(box->Width(), 10);
}

TEST_F(DrawMapTest, LaterShapesCoverEarlierOnes) {
    // A waypoint under a tree, a lone waypoint, a tree under the centre.
    form->mbWayPoints = {{1000, 1000}, {3000, 600}};
    form->mbTrees = {{1000, 1000}, {2000, 1500}};
    form->DrawMap();
    EXPECT_EQ(Pixel(Picture(), 50, 50), cMaroon); // tree over waypoint
    EXPECT_EQ(Pixel(Picture(), 150, 30), cGreen); // lone waypoint over ground
    EXPECT_EQ(Pixel(Picture(), 100, 75), cBlue);  // centre over tree
    auto maroon = BoxOf(Picture(), cMaroon);
    ASSERT_TRUE(maroon);
    EXPECT_EQ(maroon->right, 54); // only the first tree shows: the second lies under the centre
}

TEST_F(DrawMapTest, CoordinatesAreSignedAndDivisionsTruncate) {
    // x = -41 as a signed 32-bit value: -41 / 20 truncates to -2 (flooring would give -3), a
    // circle mostly left of the picture. A radius of 119 / 20 = 5.
    host.treeradius = 119;
    form->mbTrees = {{static_cast<uint32_t>(-41), 39}};
    host.seMapSizeX.SetValue(3999);
    host.seMapSizeZ.SetValue(2999);
    form->DrawMap();
    auto tree = BoxOf(Picture(), cMaroon);
    ASSERT_TRUE(tree);
    EXPECT_EQ(tree->left, 0);
    EXPECT_EQ(tree->right, 2); // bounding box -7 .. 2
    EXPECT_EQ(tree->top, 0);   // bounding box -4 .. 5 around 39 / 20 = 1
    EXPECT_LE(tree->bottom, 5);
    // The centre: (3999 / 2) / 20 = 99, (2999 / 2) / 20 = 74.
    auto centre = BoxOf(Picture(), cBlue);
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->left, 99 - 5);
    EXPECT_EQ(centre->top, 74 - 5);
    EXPECT_EQ(centre->Width(), 10);
}

TEST_F(DrawMapTest, UntickingShowPathRedrawsWithoutGenerating) {
    form->mbWayPoints = {{3000, 600}};
    form->DrawMap();
    ASSERT_TRUE(BoxOf(Picture(), cGreen));
    const size_t before = Generations();
    const int draws = Draws();
    ASSERT_TRUE(form->ShowPathCheckbox.Checked());
    form->ShowPathCheckbox.SetChecked(false);
    EXPECT_EQ(Draws(), draws + 1);
    EXPECT_FALSE(BoxOf(Picture(), cGreen));
    EXPECT_EQ(Pixel(Picture(), 150, 30), cOlive);
    form->ShowPathCheckbox.SetChecked(true);
    EXPECT_TRUE(BoxOf(Picture(), cGreen));
    EXPECT_EQ(Generations(), before);
}

TEST_F(MapGenFormTest, ShowingGeneratesAndDrawsOnceForTheMainWindowsSeed) {
    // The stored "no path" unticks the box during the show: its click must not draw.
    core.store["MapViewer/DefaultDrawWaypoints"] = "0";
    host.seed_value = -31337;
    Show();
    EXPECT_EQ(core.calls, (std::vector<std::string>{
                              "MAP_LoadParameters()",
                              "INI_ReadBool(MapViewer,DefaultDrawWaypoints,1)",
                              "INI_ReadInt(MapViewer,miniatureFactor,20)",
                              "MAP_UseSeed(-31337)",
                              "MAP_GetWaypointArrayElements(2)",
                              "MAP_GenerateMap(2,100,10000,10000)",
                          }));
    EXPECT_EQ(Draws(), 1);
    EXPECT_EQ(form->Tag, 0);
    EXPECT_FALSE(form->ShowPathCheckbox.Checked());
    EXPECT_EQ(form->SeedSpinEdit.Text(), L"-31337");
    EXPECT_EQ(form->mbTrees.size(), 2u);
    EXPECT_EQ(form->mbWayPoints.size(), 3u) << "as many as MAP_GetWaypointArrayElements gave";
    EXPECT_TRUE(errors.empty());

    // Every showing reads the store and generates again, even for the same seed.
    form->Close();
    core.store["MapViewer/DefaultDrawWaypoints"] = "1";
    Show();
    EXPECT_EQ(Generations(), 2u);
    EXPECT_TRUE(form->ShowPathCheckbox.Checked());
}

TEST_F(MapGenFormTest, ShowingGeneratesForSeedZeroWhichANewFieldAlreadyReads) {
    ASSERT_EQ(form->SeedSpinEdit.Text(), L"0");
    host.seed_value = 0;
    Show();
    EXPECT_EQ(core.CallsStartingWith("MAP_UseSeed"), std::vector<std::string>{"MAP_UseSeed(0)"});
    EXPECT_EQ(Generations(), 1u);
    EXPECT_EQ(Draws(), 1);
    EXPECT_EQ(form->SeedSpinEdit.Text(), L"0");
}

TEST_F(MapGenFormTest, BooleanOtherThanOneUnticksShowPath) {
    core.store["MapViewer/DefaultDrawWaypoints"] = "2";
    Show();
    EXPECT_FALSE(form->ShowPathCheckbox.Checked());
}

TEST_F(MapGenFormTest, NewMapTakesARandomSeedAndTheSameSeedChangesNothing) {
    Show();
    core.nextSeed = 4242;
    form->RegenerateBtn.Click();
    EXPECT_EQ(form->SeedSpinEdit.Text(), L"4242");
    EXPECT_EQ(core.CallsStartingWith("MAP_UseSeed").back(), "MAP_UseSeed(4242)");
    EXPECT_EQ(Generations(), 2u);

    core.nextSeed = 4242;
    const int draws = Draws();
    form->RegenerateBtn.Click();
    EXPECT_EQ(Generations(), 2u);
    EXPECT_EQ(Draws(), draws);
}

TEST_F(MapGenFormTest, TypingRegeneratesAtEveryKeyAndNonIntegerMeansSeedZero) {
    TStandInEdit& seed = TStandInEdit::On(form->SeedSpinEdit);
    Show();
    form->SeedSpinEdit.Clear();
    seed.Type(L'-');
    EXPECT_EQ(core.CallsStartingWith("MAP_UseSeed").back(), "MAP_UseSeed(0)");
    seed.Type(L'5');
    EXPECT_EQ(core.CallsStartingWith("MAP_UseSeed").back(), "MAP_UseSeed(-5)");
    EXPECT_EQ(Generations(), 3u);
}

TEST_F(MapGenFormTest, SaveWithNonIntegerFailsAndKeepsWindowAndSeed) {
    TStandInEdit& seed = TStandInEdit::On(form->SeedSpinEdit);
    Show();
    form->SeedSpinEdit.Clear();
    seed.Type(L'-');
    form->SaveBtn.Click();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], L"'-' is not a valid integer value");
    EXPECT_TRUE(form->Visible());
    EXPECT_EQ(host.seed_value, 777);
}

TEST_F(MapGenFormTest, SaveKeepsTheSeedAndTitleBarCloseDoesNot) {
    Show();
    form->SeedSpinEdit.SetText(L"$FF");
    form->SaveBtn.Click();
    EXPECT_EQ(host.seed_value, 255);
    EXPECT_FALSE(form->Visible());
    EXPECT_TRUE(errors.empty());
    // Saving writes nothing to the store.
    EXPECT_TRUE(core.CallsStartingWith("INI_Write").empty());

    Show();
    form->SeedSpinEdit.SetValue(99);
    form->Close();
    EXPECT_EQ(host.seed_value, 255);
    EXPECT_FALSE(form->Visible());
}

// Bad input: an error box, the generator not called, the previous picture and map kept.
struct TBadInputCase {
    const char* name;
    int32_t trees;
    int32_t waypoints;
    std::size_t memoryLimit; // the largest block the process can get (0: no limit)
    const wchar_t* message;
};
void PrintTo(const TBadInputCase& c, std::ostream* os) {
    *os << c.name;
}

class BadInputTest : public MapGenFormTest, public testing::WithParamInterface<TBadInputCase> {};

TEST_P(BadInputTest, ShowsTheErrorAndKeepsThePreviousMap) {
    const TBadInputCase& c = GetParam();
    Show();
    const std::vector<uint32_t> picture = form->MapImage.Picture().Pixels;
    const std::vector<coreapi::TDWordPoint> trees = form->mbTrees;
    ASSERT_FALSE(picture.empty());

    host.seTrees.SetValue(c.trees);
    core.waypointCount = c.waypoints;
    {
        const TScopedAllocationLimit memory(c.memoryLimit);
        form->RegenerateBtn.Click();
    }

    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], c.message);
    EXPECT_EQ(Generations(), 1u);
    EXPECT_EQ(form->MapImage.Picture().Pixels, picture);
    EXPECT_EQ(form->mbTrees.size(), trees.size());
    EXPECT_TRUE(form->Visible());

    // A redraw still shows the previous generation whole.
    form->ShowPathCheckbox.SetChecked(!form->ShowPathCheckbox.Checked());
    EXPECT_EQ(form->mbWayPoints.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadInputTest,
    testing::Values(TBadInputCase{"NegativeTreeCount", -1, 3, 0, L"Range check error"},
                    TBadInputCase{"NegativeWaypointCount", 2, -3, 0, L"Range check error"},
                    // 16 GB of tree points: past any limit (and, in a 32-bit process, past what
                    // an array may hold at all).
                    TBadInputCase{
                        "ArraysCannotBeAllocated", 2000000000, 3, std::size_t{1} << 30,
                        L"Not enough memory for a map of 2000000000 trees and 3 waypoints."}),
    [](const testing::TestParamInfo<TBadInputCase>& test) { return std::string(test.param.name); });

TEST_F(MapGenFormTest, MapSidesOfZeroOrLessDrawNothingOutOfBounds) {
    host.seMapSizeX.SetValue(0);
    host.seMapSizeZ.SetValue(-5000);
    Show();
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(BoxOf(form->MapImage.Picture(), cOlive)); // a ground of no area

    host.seMapSizeX.SetValue(std::numeric_limits<int32_t>::min());
    host.seMapSizeZ.SetValue(std::numeric_limits<int32_t>::min());
    form->Close();
    Show();
    EXPECT_TRUE(errors.empty());
}

TEST_F(MapGenFormTest, ErrorDuringShowSkipsGenerationAndClearsTheGuard) {
    core.onCall = [](const std::string& call) {
        if (call == "MAP_LoadParameters()")
            throw std::runtime_error("library failed");
    };
    Show();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], L"library failed");
    EXPECT_EQ(form->Tag, 0);
    EXPECT_EQ(Generations(), 0u);
    EXPECT_TRUE(form->Visible());
}

} // namespace
