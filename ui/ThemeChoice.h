#pragma once

#include <cstdint>
#include <optional>

namespace ui {

// The version Windows reports of itself (not the one it tells a program without a manifest).
struct TWindowsVersion {
    uint32_t Major = 0;
    uint32_t Minor = 0;
    uint32_t Build = 0;
};

// Windows 10 1809, the first to let the player choose dark apps.
constexpr TWindowsVersion cFirstDarkAppsVersion{10, 0, 17763};

bool AtLeast(const TWindowsVersion& version, const TWindowsVersion& than);

// What decides the launcher's theme, as the system reports it.
struct TThemeFacts {
    TWindowsVersion Version;
    // The player's choice for apps (AppsUseLightTheme): 0 is dark; missing is light.
    std::optional<uint32_t> AppsUseLightTheme;
    bool HighContrast = false;
};

// Dark when the player chose dark apps on a Windows that has the choice, and high contrast is
// off: a player who needs high contrast gets the system's colours, never the dark palette.
bool WantsDarkTheme(const TThemeFacts& facts);

// The window attribute that makes a title bar dark on that version: 20 from Windows 10 2004
// (build 19041) on, 19 on the builds between 1809 and it; 0 where there is none.
uint32_t DarkTitleBarAttribute(const TWindowsVersion& version);

} // namespace ui
