// Where the real windows appear: the main window in the middle of its monitor's work area when
// the program starts, the map preview in the middle of the main window every time it is shown,
// wherever the player has moved the main window in between.

#include "tests/support/NativeLauncher.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <windows.h>

namespace {

RECT WindowRect(HWND hwnd) {
    RECT rect{};
    GetWindowRect(hwnd, &rect);
    return rect;
}

// Twice the centre, so that an odd difference of sizes is still a whole number.
POINT DoubleCentre(const RECT& rect) {
    return {rect.left + rect.right, rect.top + rect.bottom};
}

// Centred within a pixel: an odd difference of sizes leaves one pixel to one side.
void ExpectCentred(const RECT& inner, const RECT& outer) {
    const POINT a = DoubleCentre(inner), b = DoubleCentre(outer);
    EXPECT_LE(std::abs(a.x - b.x), 1) << "left " << inner.left << ", right " << inner.right
                                      << " in " << outer.left << ".." << outer.right;
    EXPECT_LE(std::abs(a.y - b.y), 1) << "top " << inner.top << ", bottom " << inner.bottom
                                      << " in " << outer.top << ".." << outer.bottom;
}

bool Inside(const RECT& inner, const RECT& outer) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// The program's DPI override (VELMORA_DPI) for the scope's lifetime; none when empty.
class TForcedDpi {
public:
    explicit TForcedDpi(const char* dpi) { _putenv_s("VELMORA_DPI", dpi); }
    ~TForcedDpi() { _putenv_s("VELMORA_DPI", ""); }
    TForcedDpi(const TForcedDpi&) = delete;
    TForcedDpi& operator=(const TForcedDpi&) = delete;
};

// At the system's DPI and at 150 % and 200 % forced by the program's override (larger windows).
TEST(WindowPlacementWin32, MainWindowStartsInTheMiddleOfTheWorkArea) {
    for (const char* dpi : {"", "144", "192"}) {
        SCOPED_TRACE(*dpi ? dpi : "system DPI");
        TForcedDpi forced(dpi);
        TNativeLauncher launcher;
        launcher.main->Show();
        HWND main = NativeHandle(*launcher.main);
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor));
        RECT workArea{};
        ASSERT_TRUE(SystemParametersInfoW(SPI_GETWORKAREA, 0, &workArea, 0));
        EXPECT_TRUE(EqualRect(&workArea, &monitor.rcWork)) << "one monitor, the primary";
        const RECT window = WindowRect(main);
        ASSERT_TRUE(Inside(window, monitor.rcWork));
        ExpectCentred(window, monitor.rcWork);
    }
}

TEST(WindowPlacementWin32, PreviewIsCentredOverTheMainWindowAtEveryShowing) {
    TNativeLauncher launcher;
    TMainForm& form = *launcher.main;
    mapgen::TMapGenForm& preview = *launcher.preview;
    form.Show();
    HWND main = NativeHandle(form);
    // Where the player has put the main window before each showing (none: where it started).
    // Far enough from the screen's edges that the preview fits there centred, at 100 % and at
    // 150 % (the suite runs once more in a prefix at 150 %).
    const std::optional<POINT> places[] = {std::nullopt, POINT{100, 450}, POINT{1000, 400}};
    for (const std::optional<POINT>& place : places) {
        SCOPED_TRACE(place ? std::to_string(place->x) + "," + std::to_string(place->y)
                           : std::string("where it started"));
        if (place)
            SetWindowPos(main, nullptr, place->x, place->y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        std::optional<RECT> shown;
        RECT mainWhileShown{};
        {
            TLoopTimer close([&] {
                HWND window = NativeHandle(preview);
                if (shown || !window || !IsWindowVisible(window))
                    return;
                shown = WindowRect(window);
                mainWhileShown = WindowRect(main);
                PostMessageW(NativeHandle(preview.SaveBtn), BM_CLICK, 0, 0);
            });
            SendMessageW(NativeHandle(form.MapPreviewBtn), BM_CLICK, 0, 0);
        }
        ASSERT_TRUE(shown) << "the preview did not show";
        if (place) {
            EXPECT_EQ(mainWhileShown.left, place->x);
            EXPECT_EQ(mainWhileShown.top, place->y);
        }
        // The places are chosen so that the centred preview lies on the work area (where it
        // does not, the window is kept on it instead).
        const POINT twice = DoubleCentre(mainWhileShown);
        const LONG width = shown->right - shown->left, height = shown->bottom - shown->top;
        RECT centred{(twice.x - width) / 2, (twice.y - height) / 2, 0, 0};
        centred.right = centred.left + width;
        centred.bottom = centred.top + height;
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        GetMonitorInfoW(MonitorFromWindow(main, MONITOR_DEFAULTTONEAREST), &monitor);
        ASSERT_TRUE(Inside(centred, monitor.rcWork));
        ExpectCentred(*shown, mainWhileShown);
    }
}

} // namespace
