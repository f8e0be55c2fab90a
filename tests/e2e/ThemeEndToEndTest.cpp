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

// Waits until the window's background is painted dark; false when it is not within the start-up
// time.
bool WaitDarkBackground(HWND window) {
    for (DWORD waited = 0; waited < cStartMs; waited += 100) {
        if (BackgroundPixel(window) == ui::cDarkPalette.Background)
            return true;
        Sleep(100);
    }
    return false;
}

// The button of the window with that caption: its face dark, its caption light.
void ExpectDarkButton(HWND window, const wchar_t* caption) {
    HWND button = ProcessWindow::FindChildByText(window, caption);
    ASSERT_NE(button, nullptr);
    RECT place{};
    GetWindowRect(button, &place);
    MapWindowPoints(nullptr, GetParent(button), reinterpret_cast<POINT*>(&place), 2);
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = CaptureClient(GetParent(button), width, height);
    const TShade shade =
        ShadeOf(pixels, width, height,
                {place.left, place.top, place.right - place.left, place.bottom - place.top});
    EXPECT_TRUE(shade.MostlyDark()) << shade.Dark << " of " << shade.Total << " pixels dark";
    EXPECT_GE(shade.Light, 8) << "no light caption";
}

TEST(ThemeEndToEnd, BothWindowsOpenDarkWithLightText) {
    TInstall install;
    TLauncher launcher(install);
    HWND window = ProcessWindow::WaitVisible(launcher.process.dwProcessId, cStartMs);
    ASSERT_NE(window, nullptr) << "the main window did not appear";
    ASSERT_TRUE(WaitDarkBackground(window)) << "the main window is not dark";
    ExpectDarkButton(window, L"Save and play game");

    HWND preview = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPreview(launcher, window, preview));
    // The map covers the preview's window but for its panel.
    const std::vector<HWND> panels = ChildrenOfClass(preview, L"Panel");
    ASSERT_EQ(panels.size(), 1u);
    ASSERT_TRUE(WaitDarkBackground(panels.front())) << "the preview's panel is not dark";
    ExpectDarkButton(preview, L"Save");

    PostMessageW(preview, WM_CLOSE, 0, 0);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(launcher.WaitExit(cStartMs), 0u);
}

} // namespace
