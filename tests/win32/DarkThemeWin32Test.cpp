// The windows in a Windows whose player chose dark apps (the test command runs these in a Wine
// prefix that reports Windows 10 with AppsUseLightTheme=0, at 100 % and 150 %): the choice is
// read from the system, every control of both windows is painted dark with light text, the open
// list too, and a switch of the choice while both windows are up repaints them at once.

#include "tests/support/NativeLauncher.h"
#include "tests/support/ThemeInspection.h"
#include "ui/CheckBox.h"
#include "ui/Dpi.h"
#include "ui/Image.h"
#include "ui/Palette.h"
#include "ui/Panel.h"
#include "ui/win32/Theme_win.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <windows.h>

namespace {

const wchar_t* const cPersonalize =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";

void SetAppsUseLightTheme(DWORD value) {
    ASSERT_EQ(RegSetKeyValueW(HKEY_CURRENT_USER, cPersonalize, L"AppsUseLightTheme", REG_DWORD,
                              &value, sizeof(value)),
              ERROR_SUCCESS);
}

// The player's dark choice as the prefix has it, also when a test ends early.
struct TDarkChoiceRestored {
    ~TDarkChoiceRestored() {
        const DWORD dark = 0;
        RegSetKeyValueW(HKEY_CURRENT_USER, cPersonalize, L"AppsUseLightTheme", REG_DWORD, &dark,
                        sizeof(dark));
        ui::win32::RereadTheme();
    }
};

// Every control of the form but its pictures (the artwork and the map keep their own colours)
// stands mostly on dark, and each that shows a text or a mark shows it light.
void ExpectDarkWithLightText(const ui::TForm& form) {
    for (ui::TControl* each : form.Members()) {
        ui::TControl& control = *each;
        if (dynamic_cast<ui::TImage*>(&control))
            continue;
        SCOPED_TRACE(control.Name());
        int width = 0, height = 0;
        const std::vector<uint32_t> pixels =
            CaptureClient(NativeHandle(*control.Parent()), width, height);
        const TShade shade = ShadeOf(pixels, width, height, control.PhysicalBounds());
        EXPECT_TRUE(shade.MostlyDark()) << shade.Dark << " of " << shade.Total << " pixels dark";
        if (!dynamic_cast<ui::TPanel*>(&control)) {
            EXPECT_GE(shade.Light, 8) << "no light text or mark";
        }
        // A check box's box too, not only its caption: the square at its left is painted in the
        // palette's colours (a ticked one on the accent), not the system's white.
        if (dynamic_cast<ui::TCheckBox*>(&control)) {
            const ui::TBounds& at = control.PhysicalBounds();
            const int side = ui::ScaleForDpi(ui::cCheckBoxSize, control.Form()->Dpi());
            const ui::TPalette& p = ui::cDarkPalette;
            const int inPalette =
                CountOf(pixels, width, {at.Left, at.Top + (at.Height - side) / 2, side, side},
                        {p.Background, p.Surface, p.Border, p.Accent});
            EXPECT_GE(inPalette * 10, side * side * 9) << "a box not in the palette's colours";
        }
    }
}

void ShowPainted(ui::TForm& form) {
    form.Show();
    PaintNow(NativeHandle(form));
}

TEST(DarkThemeWin32, ThePlayersChoiceIsReadFromTheSystem) {
    const ui::win32::TTheme& theme = ui::win32::Theme();
    ASSERT_TRUE(theme.Dark) << "this prefix reports Windows 10 with dark apps";
    EXPECT_EQ(theme.Palette.Background, ui::cDarkPalette.Background);
    EXPECT_EQ(theme.Palette.Text, ui::cDarkPalette.Text);
}

TEST(DarkThemeWin32, EveryControlOfBothWindowsIsDarkWithLightText) {
    TNativeLauncher launcher;
    ShowPainted(*launcher.main);
    EXPECT_EQ(BackgroundPixel(NativeHandle(*launcher.main)), ui::cDarkPalette.Background);
    {
        SCOPED_TRACE("main window");
        ExpectDarkWithLightText(*launcher.main);
    }
    const bool shown = WithPreviewShown(launcher, [&](HWND preview) {
        PaintNow(preview);
        SCOPED_TRACE("map preview");
        EXPECT_EQ(BackgroundPixel(NativeHandle(launcher.preview->ControlPanel)),
                  ui::cDarkPalette.Background);
        ExpectDarkWithLightText(*launcher.preview);
    });
    EXPECT_TRUE(shown) << "the preview did not show";
}

// The open list: its items dark with light text, the chosen one on the accent rather than the
// system's highlight.
TEST(DarkThemeWin32, TheOpenListIsDarkWithLightText) {
    TNativeLauncher launcher;
    ShowPainted(*launcher.main);
    HWND combo = NativeHandle(launcher.main->ComboBox1);
    SendMessageW(combo, CB_SHOWDROPDOWN, TRUE, 0);
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetComboBoxInfo(combo, &info));
    ASSERT_TRUE(IsWindowVisible(info.hwndList)) << "the list did not open";
    PaintNow(info.hwndList);
    int width = 0, height = 0;
    std::vector<uint32_t> pixels = CaptureClient(info.hwndList, width, height);
    RECT chosen{};
    ASSERT_NE(SendMessageW(info.hwndList, LB_GETITEMRECT,
                           WPARAM(SendMessageW(info.hwndList, LB_GETCURSEL, 0, 0)),
                           reinterpret_cast<LPARAM>(&chosen)),
              LB_ERR);
    const ui::TBounds chosenPlace{chosen.left, chosen.top, chosen.right - chosen.left,
                                  chosen.bottom - chosen.top};
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(
        CountOf(pixels, width, chosenPlace,
                {ui::RGBColor(GetRValue(highlight), GetGValue(highlight), GetBValue(highlight))}),
        0)
        << "the choice in the system's highlight";
    EXPECT_GT(CountOf(pixels, width, chosenPlace, {ui::cDarkPalette.Accent}), 0)
        << "the choice not on the accent";
    // The other items: a dark list with light text.
    for (int y = std::max<int>(chosen.top, 0); y < std::min<int>(chosen.bottom, height); ++y)
        std::fill_n(pixels.begin() + ptrdiff_t(y) * width, width, ui::cDarkPalette.Surface);
    const TShade shade = ShadeOf(pixels, width, height, {0, 0, width, height});
    EXPECT_TRUE(shade.MostlyDark()) << shade.Dark << " of " << shade.Total << " pixels dark";
    EXPECT_GE(shade.Light, 8) << "no light item text";
    SendMessageW(combo, CB_SHOWDROPDOWN, FALSE, 0);
}

TEST(DarkThemeWin32, ASwitchToLightAndBackRepaintsBothWindowsAtOnce) {
    TDarkChoiceRestored restored;
    TNativeLauncher launcher;
    ShowPainted(*launcher.main);
    HWND main = NativeHandle(*launcher.main);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const uint32_t light = ui::RGBColor(GetRValue(face), GetGValue(face), GetBValue(face));
    const bool shown = WithPreviewShown(launcher, [&](HWND preview) {
        // Beside the main window, which it would cover.
        SetWindowPos(preview, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        PaintNow(preview);
        for (const DWORD appsUseLightTheme : {1u, 0u}) {
            const bool dark = appsUseLightTheme == 0;
            SCOPED_TRACE(dark ? "back to dark" : "to light");
            SetAppsUseLightTheme(appsUseLightTheme);
            AnnounceColourSetChange();
            EXPECT_EQ(ui::win32::Theme().Dark, dark);
            // The map covers the preview's window but for its panel.
            for (HWND window : {main, NativeHandle(launcher.preview->ControlPanel)})
                EXPECT_EQ(BackgroundPixel(window), dark ? ui::cDarkPalette.Background : light);
            // A button of each window, its face and caption included.
            for (const ui::TControl* button :
                 {static_cast<const ui::TControl*>(&launcher.main->Button1),
                  static_cast<const ui::TControl*>(&launcher.preview->SaveBtn)}) {
                SCOPED_TRACE(button->Name());
                int width = 0, height = 0;
                const std::vector<uint32_t> pixels =
                    CaptureClient(NativeHandle(*button->Parent()), width, height);
                const TShade shade = ShadeOf(pixels, width, height, button->PhysicalBounds());
                EXPECT_EQ(shade.MostlyDark(), dark)
                    << shade.Dark << " of " << shade.Total << " pixels dark";
            }
        }
    });
    EXPECT_TRUE(shown) << "the preview did not show";
}

} // namespace
