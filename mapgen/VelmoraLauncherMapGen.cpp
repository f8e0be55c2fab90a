#include "mapgen/VelmoraLauncherMapGen.h"

#include "mapgen/FitFactor.h"
#include "translation/Translation.h"
#include "ui/Application.h"
#include "ui/Exceptions.h"
#include "ui/IntegerText.h"
#include "ui/PadInput.h"
#include "ui/Screen.h"

#include <algorithm>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

namespace mapgen {
namespace {

const ui::TColor cGround = ui::RGBColor(128, 128, 0); // olive
const ui::TColor cOutline = ui::RGBColor(0, 0, 0);    // black
const ui::TColor cWaypoint = ui::RGBColor(0, 128, 0); // green
const ui::TColor cTree = ui::RGBColor(128, 0, 0);     // maroon
const ui::TColor cCentre = ui::RGBColor(0, 0, 255);   // blue

// Map coordinates are unsigned in the library's arrays but divided as signed 32-bit values.
int32_t Signed(uint32_t value) {
    return static_cast<int32_t>(value);
}

int Saturate(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min(),
                                                std::numeric_limits<int>::max()));
}

// Arrays too large for the process (a huge tree count in the 32-bit build) end the generation
// with a message instead of ending the program.
[[noreturn]] void ThrowNoMemory(int32_t trees, int32_t waypoints) {
    // Translators: Message: the two placeholders are numbers (trees, waypoints).
    throw std::runtime_error(
        translation::Format("Not enough memory for a map of %s trees and %s waypoints.",
                            {std::to_string(trees), std::to_string(waypoints)}));
}

} // namespace

TMapGenForm::TMapGenForm(const TMainWindowLink& mainWindow) : link(mainWindow) {
    ApplyLayout("MapGenForm");
    SetMinClientWidth(PanelContentWidth());
    OnShow = [this] { FormShow(); };
    SeedSpinEdit.OnChange = [this] { SeedSpinEditChange(); };
    RegenerateBtn.OnClick = [this] { RegenerateBtnClick(); };
    ShowPathCheckbox.OnClick = [this] { ShowPathCheckboxClick(); };
    SaveBtn.OnClick = [this] { SaveBtnClick(); };
}

void TMapGenForm::FormShow() {
    Tag = 1;
    try {
        corelib::TVelmoraDLL& core = corelib::Core();
        core.MAP_LoadParameters();
        // Ticking fires the box's click event; the guard keeps it from drawing.
        ShowPathCheckbox.SetChecked(core.INI_ReadBool("MapViewer", "DefaultDrawWaypoints", 1) == 1);
        miniatureFactor = core.INI_ReadInt("MapViewer", "miniatureFactor", 20);
        FitToScreen();
        SeedSpinEdit.Clear();
    } catch (...) {
        Tag = 0;
        throw;
    }
    Tag = 0;
    // The field was just emptied, so its text always changes here and the change event
    // generates and draws the map once.
    SeedSpinEdit.SetValue(link.seed_value);
}

void TMapGenForm::SeedSpinEditChange() {
    if (Tag != 1 && !SeedSpinEdit.Text().empty())
        RegenerateMap(SeedSpinEdit.Value());
}

void TMapGenForm::RegenerateBtnClick() {
    SeedSpinEdit.SetValue(corelib::Core().MAP_RandomSeed());
}

void TMapGenForm::ShowPathCheckboxClick() {
    if (Tag != 1)
        DrawMap();
}

void TMapGenForm::SaveBtnClick() {
    link.seed_value = ui::StrToInt(SeedSpinEdit.Text());
    Close();
}

int32_t TMapGenForm::Factor() const {
    // The store may hold 0 or less: a factor below one would divide by zero or mirror the map,
    // so the preview uses 1 instead.
    return std::max<int32_t>(miniatureFactor, 1);
}

int TMapGenForm::PanelContentWidth() const {
    // The panel's controls hold to its left or its right edge. A window narrower than the map
    // asks for (a small map, or any map at a high DPI, where the controls grow and the map does
    // not) would slide the right-hand group over the left-hand one: the window is kept wide
    // enough for both, with the gap between them at its smallest designed width.
    constexpr int cGap = 8;
    int leftEnd = 0, rightStart = DesignClientWidth();
    for (const ui::TControl* control : ControlPanel.Controls()) {
        const ui::TBounds& b = control->DesignBounds();
        if (control->Anchors().Right && !control->Anchors().Left)
            rightStart = std::min(rightStart, b.Left);
        else
            leftEnd = std::max(leftEnd, b.Left + b.Width);
    }
    return std::max(120, leftEnd + cGap + DesignClientWidth() - rightStart);
}

int TMapGenForm::PanelHeight() const {
    return Scale(ControlPanel.DesignBounds().Height);
}

void TMapGenForm::RequestClientSize(int32_t mapX, int32_t mapZ, int32_t factor) {
    SetClientWidth(mapgen::ClientWidthFor(mapX, factor));
    SetClientHeight(mapgen::ClientHeightFor(mapZ, factor, PanelHeight()));
}

bool TMapGenForm::ClientFitsScreen() const {
    // Width first, in floating point; exactly nine tenths of the screen fits.
    return !(ClientWidth() > 0.9 * ui::Screen().Width()) &&
           !(ClientHeight() > 0.9 * ui::Screen().Height());
}

void TMapGenForm::FitToScreen() {
    // The window is as large as the map at the factor; the factor is raised (never lowered)
    // until the window fits in nine tenths of the screen. Rather than resizing once per factor
    // step, which for a huge map means millions of resizes, the first factor whose size fits
    // is computed and asked for once.
    const int32_t mapX = link.seMapSizeX.Value();
    const int32_t mapZ = link.seMapSizeZ.Value();
    const int32_t start = Factor();
    int32_t factor = mapgen::SmallestFittingFactor(mapX, mapZ, PanelHeight(),
                                                   mapgen::FitLimit(ui::Screen().Width()),
                                                   mapgen::FitLimit(ui::Screen().Height()), start)
                         .value_or(start);
    RequestClientSize(mapX, mapZ, factor);
    if (!ClientFitsScreen()) {
        // The window took more than asked (a system minimum). What it takes grows with what is
        // asked, so "fits" turns from no to yes at most once as the factor grows: halve the
        // range up to the factor where the asked size stops shrinking. If even that does not
        // fit, no factor does, and the map keeps the factor at which it would have fitted.
        int32_t low = factor; // does not fit
        int32_t high = mapgen::LargestUsefulFactor(mapX, mapZ, factor);
        RequestClientSize(mapX, mapZ, high);
        if (high > low && ClientFitsScreen()) {
            while (high - low > 1) {
                const int32_t middle = low + (high - low) / 2;
                RequestClientSize(mapX, mapZ, middle);
                (ClientFitsScreen() ? high : low) = middle;
            }
            factor = high;
        }
        RequestClientSize(mapX, mapZ, factor);
    }
    miniatureFactor = factor;
}

void TMapGenForm::RegenerateMap(int32_t seed) {
    corelib::TVelmoraDLL& core = corelib::Core();
    core.MAP_UseSeed(seed);
    const int32_t trees = link.seTrees.Value();
    const int32_t waypoints = core.MAP_GetWaypointArrayElements(trees);

    // A count below zero cannot size an array (the main window's fields are unbounded and the
    // library's answer is not checked): the range error stops before the generator and leaves
    // the previous map and picture in place.
    if (trees < 0 || waypoints < 0)
        throw ui::ERangeError();
    // Both arrays are allocated before either field changes, so a failure keeps the previous
    // generation whole for a later redraw.
    std::vector<coreapi::TDWordPoint> newTrees;
    std::vector<coreapi::TDWordPoint> newWayPoints;
    try {
        newTrees.resize(static_cast<std::size_t>(trees));
        newWayPoints.resize(static_cast<std::size_t>(waypoints));
    } catch (const std::bad_alloc&) {
        ThrowNoMemory(trees, waypoints);
    } catch (const std::length_error&) {
        ThrowNoMemory(trees, waypoints);
    }

    core.MAP_GenerateMap(trees, static_cast<int32_t>(link.treeradius), link.seMapSizeX.Value(),
                         link.seMapSizeZ.Value(), newTrees.empty() ? nullptr : newTrees.data(),
                         newWayPoints.empty() ? nullptr : newWayPoints.data());
    mbTrees.swap(newTrees);
    mbWayPoints.swap(newWayPoints);
    DrawMap();
}

void TMapGenForm::DrawMap() {
    const int32_t f = Factor();
    const int32_t mapX = link.seMapSizeX.Value();
    const int32_t mapZ = link.seMapSizeZ.Value();
    const int32_t r = static_cast<int32_t>(link.treeradius) / f;

    // A fresh white bitmap of the picture area replaces the previous drawing.
    MapImage.Clear();
    ui::TCanvas& canvas = MapImage.Canvas();
    canvas.SetBrushColor(cGround);
    canvas.SetPenColor(cOutline);
    canvas.Rectangle(0, 0, mapX / f, mapZ / f);

    // Later shapes cover earlier ones: path, then trees, then the centre on top.
    if (ShowPathCheckbox.Checked())
        for (const coreapi::TDWordPoint& p : mbWayPoints)
            DrawCircle(Signed(p.x) / f, Signed(p.z) / f, r, cWaypoint);
    for (const coreapi::TDWordPoint& p : mbTrees)
        DrawCircle(Signed(p.x) / f, Signed(p.z) / f, r, cTree);
    DrawCircle((mapX / 2) / f, (mapZ / 2) / f, r, cCentre);
}

void TMapGenForm::DrawCircle(int32_t x, int32_t y, int32_t radius, ui::TColor colour) {
    ui::TCanvas& canvas = MapImage.Canvas();
    canvas.SetBrushColor(colour);
    canvas.SetPenColor(colour);
    // Worked out in 64 bits: a far-off point with a huge radius must not wrap onto the picture.
    canvas.Ellipse(Saturate(int64_t{x} - radius), Saturate(int64_t{y} - radius),
                   Saturate(int64_t{x} + radius), Saturate(int64_t{y} + radius));
}

} // namespace mapgen

namespace mapgen {

bool TMapGenForm::PadCommand(ui::TPadButton button) {
    switch (button) {
    case ui::TPadButton::B:
        Close();
        return true;
    case ui::TPadButton::Y:
        RegenerateBtn.Click();
        return true;
    case ui::TPadButton::LB:
    case ui::TPadButton::RB:
        return SeedSpinEdit.PadPress(button);
    default:
        return false;
    }
}

ui::TPadHint TMapGenForm::PadHint() const {
    std::vector<std::wstring> items = {
        // Translators: Controller hint: A presses the focused button, toggles a check box or
        // opens a list. Keep "A". Keep short.
        translation::WideText("A: Select"),
        // Translators: Controller hint in the map preview window: B closes the window. Keep "B".
        // Keep short.
        translation::WideText("B: Close"),
        // Translators: Controller hint in the map preview window: Y does what the "New map"
        // button does. Keep "Y"; after it use exactly the translation of "New map".
        translation::WideText("Y: New map"),
        // Translators: Controller hint in the map preview window: the shoulder buttons step the
        // map's seed number down/up. Keep "LB/RB"; use the same word for "seed" as in "Seed:".
        translation::WideText("LB/RB: Change seed")};
    const ui::TBounds map = MapImage.PhysicalBounds();
    const int height = std::min(PadHintHeight(items, ClientWidth()), map.Height);
    return {std::move(items), {0, map.Top + map.Height - height, ClientWidth(), height}};
}

} // namespace mapgen
