// The theme's decision from what the system reports, the title bar's attribute per Windows
// build, and the dark palette's contrast at the levels people need to read it.
#include "ui/Palette.h"
#include "ui/ThemeChoice.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

constexpr ui::TWindowsVersion cWindows7{6, 1, 7601};
constexpr ui::TWindowsVersion cWindows10_1803{10, 0, 17134};
constexpr ui::TWindowsVersion cWindows10_1809{10, 0, 17763};
constexpr ui::TWindowsVersion cWindows10_1909{10, 0, 18363};
constexpr ui::TWindowsVersion cWindows10_2004{10, 0, 19041};
constexpr ui::TWindowsVersion cWindows11{10, 0, 22631};

TEST(ThemeChoice, DarkOnlyWhenChosenOnAWindowsThatHasTheChoiceAndHighContrastIsOff) {
    struct TCase {
        const char* what;
        ui::TThemeFacts facts;
        bool dark;
    };
    const TCase cases[] = {
        {"dark chosen on Windows 11", {cWindows11, 0u, false}, true},
        {"dark chosen on the first build with the choice", {cWindows10_1809, 0u, false}, true},
        {"light chosen", {cWindows11, 1u, false}, false},
        {"no choice recorded", {cWindows11, std::nullopt, false}, false},
        {"an unknown value is not dark", {cWindows11, 2u, false}, false},
        {"high contrast wins over dark", {cWindows11, 0u, true}, false},
        {"the build before the choice", {cWindows10_1803, 0u, false}, false},
        {"Windows 7 with a value left by a later Windows", {cWindows7, 0u, false}, false},
        {"a version that could not be read", {{}, 0u, false}, false},
        {"a later major version", {{11, 0, 100}, 0u, false}, true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ui::WantsDarkTheme(c.facts), c.dark) << c.what;
}

TEST(ThemeChoice, TheTitleBarsAttributeFollowsTheBuild) {
    struct TCase {
        ui::TWindowsVersion version;
        uint32_t attribute;
    };
    const TCase cases[] = {
        {cWindows7, 0},        {cWindows10_1803, 0}, {cWindows10_1809, 19},
        {cWindows10_1909, 19}, {{10, 0, 19040}, 19}, {cWindows10_2004, 20},
        {cWindows11, 20},      {{10, 1, 0}, 20},     {{}, 0},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ui::DarkTitleBarAttribute(c.version), c.attribute)
            << c.version.Major << "." << c.version.Minor << "." << c.version.Build;
}

TEST(Palette, ContrastRatioHasWcagsEnds) {
    EXPECT_DOUBLE_EQ(ui::ContrastRatio(ui::clBlack, ui::clWhite), 21.0);
    EXPECT_DOUBLE_EQ(ui::ContrastRatio(ui::clWhite, ui::clBlack), 21.0);
    EXPECT_DOUBLE_EQ(
        ui::ContrastRatio(ui::RGBColor(0x77, 0x77, 0x77), ui::RGBColor(0x77, 0x77, 0x77)), 1.0);
    // WCAG's own example: #777 on white is just under 4.5:1.
    EXPECT_NEAR(ui::ContrastRatio(ui::RGBColor(0x77, 0x77, 0x77), ui::clWhite), 4.48, 0.01);
}

// Text 7:1 (WCAG AAA), dimmed text 4.5:1 (AA), and what marks a control or the focus 3:1 (the
// non-text level) against every ground it is drawn on.
TEST(Palette, TheDarkPaletteReadsAtWcagsLevels) {
    const ui::TPalette& p = ui::cDarkPalette;
    struct TPair {
        const char* what;
        ui::TColor front, ground;
        double least;
    };
    const TPair pairs[] = {
        {"text on the background", p.Text, p.Background, 7.0},
        {"text on the surface", p.Text, p.Surface, 7.0},
        {"dimmed text on the background", p.DimmedText, p.Background, 4.5},
        {"dimmed text on the surface", p.DimmedText, p.Surface, 4.5},
        {"the focus frame and default button on the background", p.Accent, p.Background, 3.0},
        {"the accent on the surface", p.Accent, p.Surface, 3.0},
        {"a ticked box's mark on the accent", p.Background, p.Accent, 4.5},
        {"edges on the background", p.Border, p.Background, 3.0},
        {"edges on the surface", p.Border, p.Surface, 3.0},
    };
    for (const TPair& pair : pairs)
        EXPECT_GE(ui::ContrastRatio(pair.front, pair.ground), pair.least) << pair.what;
    // A dark palette: light text on dark grounds.
    EXPECT_LT(ui::ContrastRatio(p.Background, ui::clBlack), 2.0);
    EXPECT_LT(ui::ContrastRatio(p.Surface, ui::clBlack), 2.0);
}

} // namespace
