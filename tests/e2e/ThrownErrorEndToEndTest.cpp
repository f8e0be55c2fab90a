// An error thrown and caught inside the program itself: a bad seed through the real preview
// window becomes an exception that the program's one handler shows in its error box, and the
// window keeps its values. In the 32-bit run this is the program from the release zip, so a
// link that breaks exceptions (unwind tables never registered: every throw ends the program)
// cannot ship.
#include "tests/support/InstalledLauncher.h"
#include "tests/support/ProcessWindow.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

TEST(ThrownErrorEndToEnd, ABadSeedIsShownInTheErrorBoxAndThePreviewStays) {
    TInstall install;
    TLauncher launcher(install);
    HWND window = nullptr, preview = nullptr;
    ASSERT_NO_FATAL_FAILURE(OpenPreview(launcher, window, preview));
    const std::vector<HWND> seeds = ChildrenOfClass(preview, L"Edit");
    ASSERT_EQ(seeds.size(), 1u);

    ASSERT_TRUE(Type(seeds[0], L"12x"));
    PostMessageW(ProcessWindow::FindChildByText(preview, L"Save"), BM_CLICK, 0, 0);
    HWND box = WaitForMessageBox(launcher.process.dwProcessId, cStartMs);
    ASSERT_NE(box, nullptr) << "no error box: the program may have ended at the throw";
    EXPECT_NE(ChildTexts(box).find(L"'12x' is not a valid integer value"), std::wstring::npos)
        << ChildTexts(box);
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    for (DWORD waited = 0; IsWindow(box) && waited < cStartMs; waited += 50)
        Sleep(50);
    EXPECT_TRUE(IsWindowVisible(preview));
    EXPECT_EQ(ProcessWindow::ControlText(seeds[0]), L"12x");

    PostMessageW(preview, WM_CLOSE, 0, 0);
    for (DWORD waited = 0; IsWindowVisible(preview) && waited < cStartMs; waited += 50)
        Sleep(50);
    PostMessageW(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(launcher.WaitExit(cStartMs), 0u);
}

} // namespace
