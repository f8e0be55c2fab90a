#pragma once

// What the theme tests read back from the windows (Windows only): how dark a control's place is
// on screen, the window's background, and the system's theme change announced as Windows does.

#include "tests/support/ScreenCapture.h"
#include "ui/Control.h"
#include "ui/Form.h"
#include "ui/win32/Theme_win.h"

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>
#include <windows.h>

// Puts other theme system calls in place of the system's (ui::win32::gThemeSystem) for its
// lifetime, then the ones before back; the theme is read again at both ends.
class TScopedThemeSystem {
public:
    explicit TScopedThemeSystem(const ui::win32::TThemeSystem& replacement)
        : saved_(ui::win32::gThemeSystem) {
        ui::win32::gThemeSystem = replacement;
        ui::win32::RereadTheme();
    }
    ~TScopedThemeSystem() {
        ui::win32::gThemeSystem = saved_;
        ui::win32::RereadTheme();
    }
    TScopedThemeSystem(const TScopedThemeSystem&) = delete;
    TScopedThemeSystem& operator=(const TScopedThemeSystem&) = delete;

private:
    const ui::win32::TThemeSystem saved_;
};

// How many pixels of a place are dark grounds, and how many light enough to be text or marks on
// them (by WCAG's luminance, in thousandths).
struct TShade {
    int Dark = 0;
    int Light = 0;
    int Total = 0;
    bool MostlyDark() const { return Total > 0 && Dark * 10 >= Total * 6; }
};

inline int LuminancePermille(uint32_t pixel) {
    const int r = (pixel >> 16) & 0xFF, g = (pixel >> 8) & 0xFF, b = pixel & 0xFF;
    return (r * 2126 + g * 7152 + b * 722) / 2550;
}

inline TShade ShadeOf(const std::vector<uint32_t>& pixels, int width, int height,
                      const ui::TBounds& place) {
    TShade shade;
    for (int y = std::max(place.Top, 0); y < std::min(place.Top + place.Height, height); ++y)
        for (int x = std::max(place.Left, 0); x < std::min(place.Left + place.Width, width); ++x) {
            const int luminance = LuminancePermille(pixels[size_t(y) * width + x]);
            shade.Dark += luminance < 250;
            shade.Light += luminance > 650;
            ++shade.Total;
        }
    return shade;
}

// How many pixels of a place have one of the colours.
inline int CountOf(const std::vector<uint32_t>& pixels, int width, const ui::TBounds& place,
                   std::initializer_list<uint32_t> colours) {
    const int height = int(pixels.size()) / std::max(width, 1);
    int count = 0;
    for (int y = std::max(place.Top, 0); y < std::min(place.Top + place.Height, height); ++y)
        for (int x = std::max(place.Left, 0); x < std::min(place.Left + place.Width, width); ++x)
            count += std::find(colours.begin(), colours.end(), pixels[size_t(y) * width + x]) !=
                     colours.end();
    return count;
}

// The colour of a window's background where no control lies: a few pixels in from its top
// right corner (the windows' controls keep a margin there at every DPI and in every language).
inline uint32_t BackgroundPixel(HWND window) {
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = CaptureClient(window, width, height);
    return width > 4 && height > 4 ? pixels[size_t(3) * width + (width - 4)] : 0xFFFFFFFFu;
}

// The window and everything in it painted again now: a window just shown may have painted before
// the display showed it.
inline void PaintNow(HWND window) {
    RedrawWindow(window, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

// What Windows sends every top-level window when the player switches between light and dark apps.
inline void AnnounceColourSetChange() {
    DWORD_PTR ignored = 0;
    SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0,
                        reinterpret_cast<LPARAM>(L"ImmersiveColorSet"), SMTO_ABORTIFHUNG, 5000,
                        &ignored);
}
