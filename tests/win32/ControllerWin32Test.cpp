// The real windows driven by controller presses as the program's reader delivers them: the focus
// moves, the focused control gets a frame in the highlight colour just outside it and the window
// its hint, both gone once a key is pressed; the hint fits its place in every language at every
// DPI without moving a control.

#include "tests/support/FocusReach.h"
#include "tests/support/NativeLauncher.h"
#include "tests/support/ShownIn.h"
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

TEST(ControllerWin32, TheHintFitsInEveryLanguageAtEveryDpi) {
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
            bool checked = false;
            TLoopTimer inPreview([&] {
                HWND window = NativeHandle(*launcher.preview);
                if (checked || !window || !IsWindowVisible(window))
                    return;
                checked = true;
                ExpectHintFits(*launcher.preview);
                // Along the map's bottom edge, in one or two lines.
                const ui::TBounds map = launcher.preview->MapImage.PhysicalBounds();
                const ui::TBounds place = launcher.preview->PadHint().Place;
                EXPECT_EQ(place.Top + place.Height, map.Top + map.Height);
                EXPECT_LE(place.Height, launcher.preview->PadHintHeight({L"x", L"x"}, 1));
                launcher.preview->Close();
            });
            form.MapPreviewBtn.Click();
            EXPECT_TRUE(checked);
        }
    }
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
