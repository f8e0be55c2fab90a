// The theme as the windows take it from the system, through the calls the theme makes: Wine
// cannot be every Windows, and it accepts the title bar's call without showing it, so these tests
// answer for the system and record the title bar's calls.

#include "tests/support/NativeLauncher.h"
#include "tests/support/ThemeInspection.h"
#include "ui/Palette.h"
#include "ui/win32/Theme_win.h"

#include <gtest/gtest.h>
#include <optional>
#include <vector>
#include <windows.h>

namespace {

struct TAttributeCall {
    HWND Window;
    DWORD Attribute;
    BOOL Value;
    bool Visible; // the window was on the screen already
};

// What the fake system reports, and the title bar calls it was asked to make.
struct TFakeThemeSystem {
    ui::TWindowsVersion Version;
    std::optional<uint32_t> AppsUseLightTheme;
    bool HighContrast = false;
    std::vector<TAttributeCall> Calls;
};
TFakeThemeSystem gFakeTheme;

ui::win32::TThemeSystem FakeThemeCalls() {
    return {[] { return gFakeTheme.Version; }, [] { return gFakeTheme.AppsUseLightTheme; },
            [] { return gFakeTheme.HighContrast; },
            [](HWND hwnd, DWORD attribute, const void* value, DWORD size) -> HRESULT {
                gFakeTheme.Calls.push_back(
                    {hwnd, attribute, size == sizeof(BOOL) ? *static_cast<const BOOL*>(value) : -1,
                     IsWindowVisible(hwnd) != FALSE});
                return S_OK;
            }};
}

std::vector<TAttributeCall> CallsFor(HWND window) {
    std::vector<TAttributeCall> calls;
    for (const TAttributeCall& call : gFakeTheme.Calls)
        if (call.Window == window)
            calls.push_back(call);
    return calls;
}

uint32_t SystemFace() {
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    return ui::RGBColor(GetRValue(face), GetGValue(face), GetBValue(face));
}

TEST(ThemeWin32, BothTitleBarsAreMadeDarkBeforeTheirWindowsAreFirstShown) {
    struct TCase {
        ui::TWindowsVersion version;
        DWORD attribute;
    };
    const TCase cases[] = {{{10, 0, 19041}, 20}, {{10, 0, 22631}, 20}, {{10, 0, 18363}, 19}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.version.Build);
        gFakeTheme = {c.version, 0u, false, {}};
        TScopedThemeSystem system(FakeThemeCalls());
        TNativeLauncher launcher;
        launcher.main->Show();
        HWND preview = nullptr;
        EXPECT_TRUE(WithPreviewShown(launcher, [&](HWND window) { preview = window; }));
        for (HWND window : {NativeHandle(*launcher.main), preview}) {
            const std::vector<TAttributeCall> calls = CallsFor(window);
            ASSERT_FALSE(calls.empty()) << "no dark title bar";
            EXPECT_EQ(calls.front().Attribute, c.attribute);
            EXPECT_EQ(calls.front().Value, TRUE);
            EXPECT_FALSE(calls.front().Visible) << "the window was shown light first";
        }
    }
}

TEST(ThemeWin32, WithoutTheDarkChoiceTheWindowsKeepTheSystemsColoursAndTitleBars) {
    struct TCase {
        const char* what;
        TFakeThemeSystem system;
    };
    const TCase cases[] = {
        {"Windows 7, whatever the registry says", {{6, 1, 7601}, 0u, false, {}}},
        {"high contrast on", {{10, 0, 19041}, 0u, true, {}}},
        {"light apps chosen", {{10, 0, 19041}, 1u, false, {}}},
        {"no choice recorded", {{10, 0, 19041}, std::nullopt, false, {}}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        gFakeTheme = c.system;
        TScopedThemeSystem system(FakeThemeCalls());
        TNativeLauncher launcher;
        launcher.main->Show();
        HWND main = NativeHandle(*launcher.main);
        PaintNow(main);
        EXPECT_FALSE(ui::win32::Theme().Dark);
        EXPECT_EQ(BackgroundPixel(main), SystemFace());
        EXPECT_TRUE(gFakeTheme.Calls.empty()) << "a title bar call without the dark theme";
    }
}

TEST(ThemeWin32, ASwitchWhileThePreviewIsOpenChangesBothWindowsAndTitleBars) {
    gFakeTheme = {{10, 0, 19041}, 0u, false, {}};
    TScopedThemeSystem system(FakeThemeCalls());
    TNativeLauncher launcher;
    launcher.main->Show();
    HWND main = NativeHandle(*launcher.main);
    const uint32_t dark = ui::cDarkPalette.Background;
    const bool shown = WithPreviewShown(launcher, [&](HWND preview) {
        // Beside the main window, which it would cover.
        SetWindowPos(preview, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PaintNow(preview);
        // The map covers the preview's window but for its panel.
        HWND panel = NativeHandle(launcher.preview->ControlPanel);
        PaintNow(main);
        EXPECT_EQ(BackgroundPixel(main), dark);
        EXPECT_EQ(BackgroundPixel(panel), dark);
        for (const bool toDark : {false, true}) {
            SCOPED_TRACE(toDark ? "back to dark" : "to light");
            gFakeTheme.Calls.clear();
            gFakeTheme.AppsUseLightTheme = toDark ? 0u : 1u;
            AnnounceColourSetChange();
            EXPECT_EQ(ui::win32::Theme().Dark, toDark);
            for (HWND window : {main, panel}) {
                EXPECT_EQ(BackgroundPixel(window), toDark ? dark : SystemFace());
                const std::vector<TAttributeCall> calls =
                    CallsFor(window == panel ? preview : window);
                ASSERT_EQ(calls.size(), 1u);
                EXPECT_EQ(calls.front().Attribute, 20u);
                EXPECT_EQ(calls.front().Value, toDark ? TRUE : FALSE);
            }
        }
        // Told again with nothing changed, nothing is repainted or called.
        gFakeTheme.Calls.clear();
        AnnounceColourSetChange();
        EXPECT_TRUE(gFakeTheme.Calls.empty());
    });
    EXPECT_TRUE(shown) << "the preview did not show";
}

} // namespace
