// The real windows driven by controller presses as the program's reader delivers them: the focus
// moves, the focused control gets a frame in the accent colour just outside it and the window
// its hint, both gone once a key is pressed; the hint fits its place in every language at every
// DPI without moving a control.

#include "tests/support/FocusReach.h"
#include "tests/support/NativeLauncher.h"
#include "tests/support/ShownIn.h"
#include "tests/support/ThemeInspection.h"
#include "translation/Translation.h"
#include "ui/FocusNavigation.h"
#include "ui/PadHint.h"
#include "ui/win32/PadInput_win.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>

namespace {

using ui::TPadButton;

// The colour on screen at a point of a window's client area.
COLORREF PixelAt(HWND hwnd, int x, int y) {
    UpdateWindow(hwnd);
    GdiFlush();
    HDC dc = GetDC(hwnd);
    const COLORREF colour = GetPixel(dc, x, y);
    ReleaseDC(hwnd, dc);
    return colour;
}

// The visible controller hint of a window, or null.
HWND VisibleHint(HWND window) {
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        if (std::wstring(name).ends_with(L"PadHint") && IsWindowVisible(child))
            return child;
    }
    return nullptr;
}

// Runs the program's message loop until the messages posted so far are handled.
void HandlePosted() {
    bool running = true;
    TLoopTimer stop([&] { running = false; });
    ui::win32::MessageLoop(running);
}

TEST(ControllerWin32, TheFocusMovesWithAFrameAndTheWindowShowsItsHintUntilAKey) {
    TNativeLauncher launcher;
    TMainForm& form = *launcher.main;
    form.Show();
    HWND window = NativeHandle(form);
    form.SetActiveControl(&form.seEnemies);
    ASSERT_EQ(form.ActiveControl(), &form.seEnemies);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const auto frameSide = [&](const ui::TControl& c) {
        const ui::TBounds& b = c.PhysicalBounds();
        return PixelAt(window, b.Left - form.Scale(2), b.Top + b.Height / 2);
    };
    EXPECT_NE(frameSide(form.seMapSizeX), highlight) << "no frame before the controller";
    EXPECT_EQ(VisibleHint(window), nullptr);

    ui::win32::RoutePadPress(TPadButton::Down);
    EXPECT_EQ(form.ActiveControl(), &form.seMapSizeX);
    EXPECT_EQ(frameSide(form.seMapSizeX), highlight);
    EXPECT_NE(frameSide(form.seEnemies), highlight) << "the frame follows the focus";
    HWND hint = VisibleHint(window);
    ASSERT_NE(hint, nullptr);
    RECT place{};
    GetWindowRect(hint, &place);
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&place), 2);
    const ui::TBounds expected = form.PadHint().Place;
    EXPECT_EQ(place.left, expected.Left);
    EXPECT_EQ(place.top, expected.Top);

    // A key: the keyboard is in use again, and the window looks as without a controller.
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, VK_SHIFT, 1);
    PostMessageW(focus, WM_KEYUP, VK_SHIFT, LPARAM(0xC0000001));
    HandlePosted();
    EXPECT_EQ(VisibleHint(window), nullptr);
    EXPECT_NE(frameSide(form.seMapSizeX), highlight);
}

// The hint's items flowed as the window draws them fit its place.
void ExpectHintFits(ui::TForm& form) {
    const ui::TPadHint hint = form.PadHint();
    ASSERT_FALSE(hint.Items.empty());
    auto* peer = form.FormPeer();
    std::vector<int> widths;
    int lineHeight = 0;
    for (const std::wstring& item : hint.Items) {
        const auto [width, height] = peer->TextSize(form, item, false);
        widths.push_back(width);
        lineHeight = height;
    }
    const int room = hint.Place.Width - 2 * form.Scale(ui::cPadHintMargin);
    for (size_t i = 0; i < widths.size(); ++i)
        EXPECT_LE(widths[i], room) << "item " << i;
    const std::vector<int> lineOf = ui::FlowHintItems(widths, form.Scale(ui::cPadHintGap), room);
    const int lines = lineOf.back() + 1;
    EXPECT_LE(lines * lineHeight, hint.Place.Height) << lines << " lines";
    EXPECT_GE(hint.Place.Left, 0);
    EXPECT_LE(hint.Place.Left + hint.Place.Width, form.ClientWidth());
}

// The frame's colour on screen where each of its four sides should be, at a quarter, half and
// three quarters along it: the number of points where it is missing (covered, cut or not drawn).
int MissingFramePoints(ui::TForm& form, const ui::TControl& control) {
    HWND window = NativeHandle(form);
    PaintNow(window);
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = CaptureClient(window, width, height);
    // The control's place in the window's client area (a panel's controls lie in the panel).
    RECT place{0, 0, 0, 0};
    MapWindowPoints(NativeHandle(*control.Parent()), window, reinterpret_cast<POINT*>(&place), 1);
    const ui::TBounds& b = control.PhysicalBounds();
    const int dpi = form.Dpi();
    const int thickness = std::max(ui::ScaleForDpi(2, dpi), 2);
    const int out = ui::ScaleForDpi(1, dpi) + thickness, middle = thickness / 2;
    const int left = place.left + b.Left - out, top = place.top + b.Top - out;
    const int right = place.left + b.Left + b.Width + out,
              bottom = place.top + b.Top + b.Height + out;
    const uint32_t accent = ui::win32::Theme().Palette.Accent;
    int missing = 0;
    for (int k = 1; k <= 3; ++k) {
        const int x = left + (right - left) * k / 4, y = top + (bottom - top) * k / 4;
        for (const POINT p : {POINT{x, top + middle}, POINT{x, bottom - 1 - middle},
                              POINT{left + middle, y}, POINT{right - 1 - middle, y}})
            missing += p.x < 0 || p.y < 0 || p.x >= width || p.y >= height ||
                       pixels[size_t(p.y) * width + p.x] != accent;
    }
    return missing;
}

// Each tab stop of the form focused while the controller is in use, its frame whole: not cut by
// the hint, nor by anything else the window shows.
void ExpectWholeFrames(ui::TForm& form) {
    for (ui::TControl* control : TabStops(form)) {
        form.SetActiveControl(control);
        ui::win32::RoutePadPress(TPadButton::X); // X does nothing in either window
        ASSERT_NE(VisibleHint(NativeHandle(form)), nullptr);
        EXPECT_EQ(MissingFramePoints(form, *control), 0) << control->Name();
    }
}

// In every language at every DPI, in both windows: the hint fits its place and the frame of every
// control is whole with the hint shown.
TEST(ControllerWin32, TheHintFitsAndEveryFrameIsWholeInEveryLanguageAtEveryDpi) {
    for (const std::string& language : EveryLanguage()) {
        for (int dpi : {96, 144, 192}) {
            TShownIn shown(language, dpi);
            TNativeLauncher launcher;
            TMainForm& form = *launcher.main;
            form.Show();
            ExpectHintFits(form);
            // Between the last row of settings and the large buttons, over no control.
            const ui::TBounds hint = form.PadHint().Place;
            for (const ui::TControl* c : form.Controls()) {
                const ui::TBounds& b = c->PhysicalBounds();
                const bool apart =
                    b.Top + b.Height <= hint.Top || hint.Top + hint.Height <= b.Top ||
                    b.Left + b.Width <= hint.Left || hint.Left + hint.Width <= b.Left;
                EXPECT_TRUE(apart) << c->Name();
            }
            {
                SCOPED_TRACE("main window");
                ExpectWholeFrames(form);
            }
            EXPECT_TRUE(WithPreviewShown(launcher, [&](HWND) {
                SCOPED_TRACE("map preview");
                ExpectHintFits(*launcher.preview);
                // Along the map's bottom edge, in one or two lines.
                const ui::TBounds map = launcher.preview->MapImage.PhysicalBounds();
                const ui::TBounds place = launcher.preview->PadHint().Place;
                EXPECT_EQ(place.Top + place.Height, map.Top + map.Height);
                EXPECT_LE(place.Height, launcher.preview->PadHintHeight({L"x", L"x"}, 1));
                ExpectWholeFrames(*launcher.preview);
            }));
        }
    }
}

// A reading's presses are posted: they act when the window's message loop comes to them, not
// where the controller was read.
TEST(ControllerWin32, APressActsWhenItsMessageIsHandledNotWhenItIsPosted) {
    TNativeLauncher launcher;
    TMainForm& form = *launcher.main;
    form.Show();
    form.SetActiveControl(&form.VSync);
    const bool before = form.VSync.Checked();
    ui::win32::PostPadPresses(ui::PadBit(TPadButton::A));
    EXPECT_EQ(form.VSync.Checked(), before) << "acted where it was posted";
    HandlePosted();
    EXPECT_NE(form.VSync.Checked(), before) << "A did not toggle the focused box";
}

// While the player drags the window by its title bar (or moves it with the keyboard) or has the
// system menu open, a press does nothing, then or later: it would act under the drag or nest a
// window in the menu's loop.
TEST(ControllerWin32, APressInAMoveLoopOrWithTheSystemMenuOpenDoesNothing) {
    struct TCase {
        const char* what;
        WPARAM command;
        LPARAM parameter;
        DWORD loopFlags;
    };
    const TCase cases[] = {
        {"moving the window", SC_MOVE, 0, GUI_INMOVESIZE},
        {"the system menu open", SC_KEYMENU, L' ', GUI_INMENUMODE},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TNativeLauncher launcher;
        TMainForm& form = *launcher.main;
        form.Show();
        HWND window = NativeHandle(form);
        form.SetActiveControl(&form.VSync);
        const bool before = form.VSync.Checked();
        DWORD flagsSeen = 0;
        int ticks = 0;
        TLoopTimer inLoop([&] {
            if (++ticks == 1) {
                GUITHREADINFO thread{};
                thread.cbSize = sizeof(thread);
                GetGUIThreadInfo(GetCurrentThreadId(), &thread);
                flagsSeen = thread.flags;
                ui::win32::PostPadPresses(ui::PadBit(TPadButton::A));
            } else if (ticks > 3) {
                // Escape ends the loop (a menu takes one to close, one to leave).
                PostMessageW(GetFocus() ? GetFocus() : window, WM_KEYDOWN, VK_ESCAPE, 1);
                PostMessageW(GetFocus() ? GetFocus() : window, WM_KEYUP, VK_ESCAPE, 0xC0000001);
            }
        });
        SendMessageW(window, WM_SYSCOMMAND, c.command, c.parameter);
        HandlePosted();
        EXPECT_TRUE(flagsSeen & c.loopFlags) << "the test's press came outside the loop";
        EXPECT_EQ(form.VSync.Checked(), before) << "the press acted";
    }
}

// A tool that sends a key for a controller's button (Steam Input: an arrow for the D-pad, Enter
// for A) makes the press act once: a press that comes while its key is down is the key's (the
// key has acted: Down in a number field steps it), and does not move the focus as well.
TEST(ControllerWin32, APressWhoseKeyIsDownDoesNotActAgain) {
    TNativeLauncher launcher;
    TMainForm& form = *launcher.main;
    form.Show();
    form.SetActiveControl(&form.seEnemies);
    // The thread's own record of the keys, as it is while the tool holds Down.
    BYTE keys[256] = {};
    ASSERT_TRUE(GetKeyboardState(keys));
    keys[VK_DOWN] |= 0x80;
    ASSERT_TRUE(SetKeyboardState(keys));
    ui::win32::PostPadPresses(ui::PadBit(TPadButton::Down));
    HandlePosted();
    keys[VK_DOWN] &= 0x7F;
    SetKeyboardState(keys);
    EXPECT_EQ(form.ActiveControl(), &form.seEnemies) << "Down acted twice";
    // Let go, the same press acts.
    ui::win32::PostPadPresses(ui::PadBit(TPadButton::Down));
    HandlePosted();
    EXPECT_EQ(form.ActiveControl(), &form.seMapSizeX);
}

// The direction rule on the places the player sees, which longer texts move: the same answers
// in German and Japanese as in English, at 100 and 150 %, and every control reachable.
TEST(ControllerWin32, DirectionsAreTheSameInEveryLanguageAndDpi) {
    for (const std::string& language : {std::string(), std::string("de"), std::string("ja")}) {
        for (int dpi : {96, 144}) {
            TShownIn shown(language, dpi);
            TNativeLauncher launcher;
            TMainForm& form = *launcher.main;
            form.Show();
            const auto reached = [](const ui::TControl& from, ui::TDirection way) {
                const ui::TControl* to = ui::NearestControl(from, way);
                return to ? to->Name() : std::string("(edge)");
            };
            EXPECT_EQ(reached(form.seEnemies, ui::TDirection::Down), "seMapSizeX");
            EXPECT_EQ(reached(form.seEnemies, ui::TDirection::Right), "TimeAdvance");
            EXPECT_EQ(reached(form.seTrees, ui::TDirection::Right), "MapPreviewBtn");
            EXPECT_EQ(reached(form.SaveAndPlayBtn, ui::TDirection::Down), "(edge)");
            ExpectEveryControlReachable(form);
        }
    }
}

} // namespace
