// The program as players get it (in the 32-bit build, the release program from the zip), started
// in a Windows whose player chose dark apps: both windows open dark, with light text, from their
// first paint on.

#include "tests/support/InstalledLauncher.h"
#include "tests/support/ThemeInspection.h"
#include "ui/Palette.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

// Where a window inside the top-level window is, in the top-level window's client area: another
// process's child windows are read back through their top-level window.
ui::TBounds PlaceIn(HWND window, HWND inside) {
    RECT place{};
    GetWindowRect(inside, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    return {place.left, place.top, place.right - place.left, place.bottom - place.top};
}

// Waits until the background of the window inside the top-level window (or of the top-level
// window itself) is painted dark, a few pixels in from its top right corner; the colour seen
// last (0x00RRGGBB) when it is not within the start-up time.
testing::AssertionResult WaitDarkBackground(HWND window, HWND inside) {
    uint32_t seen = 0;
    for (DWORD waited = 0; waited < cStartMs; waited += 100) {
        const ui::TBounds at = inside == window ? ui::TBounds{} : PlaceIn(window, inside);
        int width = 0, height = 0;
        const std::vector<uint32_t> pixels = CaptureClient(window, width, height);
        RECT client{};
        GetClientRect(inside, &client);
        const int x = at.Left + client.right - 4, y = at.Top + 3;
        seen = x >= 0 && x < width && y >= 0 && y < height ? pixels[size_t(y) * width + x] : 0;
        if (seen == ui::cDarkPalette.Background)
            return testing::AssertionSuccess();
        Sleep(100);
    }
    return testing::AssertionFailure() << "the background is " << std::hex << seen;
}

// The button of the window with that caption, once painted (an emulated 32-bit program paints
// its controls one by one, well after its background): its face dark, its caption light.
void ExpectDarkButton(HWND window, const wchar_t* caption) {
    HWND button = ProcessWindow::FindChildByText(window, caption);
    ASSERT_NE(button, nullptr);
    TShade shade;
    for (DWORD waited = 0; waited < cStartMs; waited += 100) {
        int width = 0, height = 0;
        const std::vector<uint32_t> pixels = CaptureClient(window, width, height);
        shade = ShadeOf(pixels, width, height, PlaceIn(window, button));
        if (shade.MostlyDark() && shade.Light >= 8)
            break;
        Sleep(100);
    }
    EXPECT_TRUE(shade.MostlyDark()) << shade.Dark << " of " << shade.Total << " pixels dark";
    EXPECT_GE(shade.Light, 8) << "no light caption";
}

TEST(ThemeEndToEnd, BothWindowsOpenDarkWithLightText) {
    TInstall install;
    TLauncher launcher(install);
    HWND window = ProcessWindow::WaitVisible(launcher.process.dwProcessId, cStartMs);
    ASSERT_NE(window, nullptr) << "the main window did not appear";
    ASSERT_TRUE(WaitDarkBackground(window, window)) << "the main window is not dark";
    ExpectDarkButton(window, L"Save and play game");

    HWND preview = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPreview(launcher, window, preview));
    // The map covers the preview's window but for its panel.
    const std::vector<HWND> panels = ChildrenOfClass(preview, L"VelmoraPanel");
    ASSERT_EQ(panels.size(), 1u);
    ASSERT_TRUE(WaitDarkBackground(preview, panels.front())) << "the preview's panel";
    ExpectDarkButton(preview, L"Save");

    PostMessageW(preview, WM_CLOSE, 0, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(launcher.WaitExit(cStartMs), 0u);
}

} // namespace
