#pragma once

// The theme the launcher's windows are painted in: the player's choice read from the system, the
// palette and brushes it gives, and the title bar that follows it.

#include "ui/Palette.h"
#include "ui/ThemeChoice.h"
#include "ui/win32/Win32Peer.h"

#include <cstdint>
#include <optional>
#include <windows.h>
// windows.h first: commctrl.h relies on its definitions.
#include <commctrl.h>

namespace ui::win32 {

// The system calls the theme makes: what it reads to decide, and the one call that darkens a
// title bar. Tests put their own in place (and the real ones back) to decide for a system that
// Wine cannot be, and to see the title bar's call, which Wine accepts and ignores.
struct TThemeSystem {
    TWindowsVersion (*Version)();
    // AppsUseLightTheme of the current user, or nothing when it is missing or unreadable.
    std::optional<uint32_t> (*AppsUseLightTheme)();
    bool (*HighContrast)();
    HRESULT (*SetWindowAttribute)(HWND hwnd, DWORD attribute, const void* value, DWORD size);
};
extern TThemeSystem gThemeSystem;

// The palette now, and the brushes of its two grounds (owned by the theme, lent to painting).
struct TTheme {
    bool Dark = false;
    // The system's colours (light, high contrast, older Windows) or the dark palette.
    TPalette Palette{};
    TBorrowed<HBRUSH> Background;
    TBorrowed<HBRUSH> Surface;
};

// The theme, read from the system when it is first asked for.
const TTheme& Theme();
// Reads the player's choice and the system's colours again; true when what the windows show
// changes.
bool RereadTheme();
// Gives a top-level window's title bar the theme: when the window is made (before it is first
// shown, so that it never flashes light; a light one needs no call) and after each change.
void ThemeTitleBar(HWND hwnd, bool justMade);

// A palette colour as GDI takes it.
constexpr COLORREF ColorRef(TColor color) {
    return RGB((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}
// Fills a window's client area with the theme's background (its WM_ERASEBKGND).
void EraseWithBackground(HWND hwnd, HDC dc);
// Fills the rectangle with one colour (the device context's own brush: nothing made or freed).
void FillSolid(HDC dc, const RECT& rect, TColor color);
// Draws a rectangle's outline, thickness pixels wide inside it, in one colour.
void FrameSolid(HDC dc, const RECT& rect, TColor color, int thickness = 1);
// Fills a triangle pointing up or down, width pixels at its base, in the middle of the rectangle.
void FillArrow(HDC dc, const RECT& rect, bool up, int width, TColor color);

// What the kinds that paint themselves in the dark theme draw as the system's controls do.
// The window's own text on one line in the window's font and one colour, over what is there: at
// the left or in the middle of the rectangle (DT_LEFT or DT_CENTER), in the middle of its height.
// Returns the rectangle the text takes (within the one given).
RECT DrawWindowText(HWND hwnd, HDC dc, const RECT& rect, UINT align, TColor color);
// The dotted focus rectangle, when the window has the focus and shows focus cues (Windows hides
// them until the keyboard is used).
void DrawFocusCue(HWND hwnd, HDC dc, const RECT& rect);

// A button (push button, check box) painted whole by paint(HDC) at the first stage its custom
// draw offers (the ground's, then the face's), so that the system draws nothing of its own. True
// when the notification was the button's custom draw and result is set.
template <class F> bool PaintWholeButton(const NMHDR& header, LRESULT& result, F paint) {
    if (header.code != NM_CUSTOMDRAW)
        return false;
    const auto& draw = reinterpret_cast<const NMCUSTOMDRAW&>(header);
    if (draw.dwDrawStage != CDDS_PREERASE && draw.dwDrawStage != CDDS_PREPAINT)
        return false;
    paint(draw.hdc);
    result = CDRF_SKIPDEFAULT;
    return true;
}

// A WM_PAINT or WM_PRINTCLIENT of a window that paints itself whole with paint(HDC): into the
// device context the message gives, else the window's own for this paint.
template <class F> void PaintWhole(HWND hwnd, WPARAM givenDc, F paint) {
    if (givenDc) {
        paint(reinterpret_cast<HDC>(givenDc));
        return;
    }
    TPaintDC dc(hwnd);
    paint(dc.Get());
}

} // namespace ui::win32
