// The map preview shown modally over the real main window: the main window takes no input while
// the preview is up and has its keyboard focus back where it was once it closes, however it
// closes; a quit message that arrives while the preview is up still ends the program, with its
// code.

#include "tests/support/NativeLauncher.h"
#include "ui/Application.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace {

class ModalPreviewWin32 : public testing::Test {
protected:
    TNativeLauncher launcher;
    TMainForm& form = *launcher.main;
    mapgen::TMapGenForm& preview = *launcher.preview;
};

TEST_F(ModalPreviewWin32, MainWindowIsDisabledWhileThePreviewIsUpAndGetsItsFocusBack) {
    form.Show();
    HWND main = NativeHandle(form);
    struct TCase {
        const char* what;
        // Opens the preview and returns once it has closed; what had the focus just before
        // it opened is the result.
        HWND (*open)(TMainForm&);
        bool bySave; // closed by its "Save" button, else by its title bar's close button
    };
    const TCase cases[] = {
        {"Map Preview clicked, closed by Save",
         [](TMainForm& f) {
             // A click gives the button the focus, then presses it.
             HWND button = NativeHandle(f.MapPreviewBtn);
             SendMessageW(button, BM_CLICK, 0, 0);
             return button;
         },
         true},
        {"a field focused, opened by code, closed by the title bar",
         [](TMainForm& f) {
             HWND field = NativeHandle(f.seMapSizeX);
             SetFocus(field);
             f.MapPreviewBtn.Click();
             return field;
         },
         false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        bool seen = false, previewEnabled = false, mainEnabled = true;
        HWND active = nullptr;
        TLoopTimer close([&] {
            if (seen)
                return;
            HWND window = NativeHandle(preview);
            if (!window || !IsWindowVisible(window))
                return;
            seen = true;
            previewEnabled = IsWindowEnabled(window);
            mainEnabled = IsWindowEnabled(main);
            active = GetActiveWindow();
            if (c.bySave)
                PostMessageW(NativeHandle(preview.SaveBtn), BM_CLICK, 0, 0);
            else
                PostMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
        });
        HWND focusedBefore = c.open(form);
        ASSERT_TRUE(seen) << "the preview did not show";
        EXPECT_TRUE(previewEnabled);
        EXPECT_EQ(active, NativeHandle(preview));
        EXPECT_FALSE(mainEnabled) << "the main window takes input under the preview";

        EXPECT_FALSE(IsWindowVisible(NativeHandle(preview)));
        EXPECT_FALSE(preview.Modal());
        EXPECT_TRUE(IsWindowEnabled(main));
        EXPECT_EQ(GetActiveWindow(), main);
        EXPECT_EQ(GetFocus(), focusedBefore);
    }
}

// The quit message (a shutdown, another program's request) ends the preview's loop, and the
// program's main loop ends on it too instead of waiting for the main window to close.
TEST_F(ModalPreviewWin32, AQuitWhileThePreviewIsUpEndsTheProgramWithItsCode) {
    constexpr int cQuitCode = 7, cStillRunning = 99;
    bool previewUp = false, quitPosted = false, loopCarriedOn = false;
    TLoopTimer quit([&] {
        if (quitPosted) {
            // A tick after the quit: a message loop is still waiting for input.
            loopCarriedOn = true;
            PostQuitMessage(cStillRunning);
            return;
        }
        HWND window = NativeHandle(preview);
        if (!window || !IsWindowVisible(window))
            return;
        previewUp = preview.Modal();
        quitPosted = true;
        PostQuitMessage(cQuitCode);
    });
    // The player's click, waiting in the queue when the program's loop starts.
    PostMessageW(NativeHandle(form.MapPreviewBtn), BM_CLICK, 0, 0);
    const int code = ui::Application().Run(); // the windows are gone afterwards
    EXPECT_TRUE(previewUp);
    EXPECT_FALSE(loopCarriedOn);
    EXPECT_EQ(code, cQuitCode);
}

} // namespace
