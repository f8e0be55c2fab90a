#include "ui/ThemeChoice.h"

#include <tuple>

namespace ui {

bool AtLeast(const TWindowsVersion& version, const TWindowsVersion& than) {
    return std::tie(version.Major, version.Minor, version.Build) >=
           std::tie(than.Major, than.Minor, than.Build);
}

bool WantsDarkTheme(const TThemeFacts& facts) {
    return AtLeast(facts.Version, cFirstDarkAppsVersion) && !facts.HighContrast &&
           facts.AppsUseLightTheme == 0u;
}

uint32_t DarkTitleBarAttribute(const TWindowsVersion& version) {
    if (AtLeast(version, TWindowsVersion{10, 0, 19041}))
        return 20;
    return AtLeast(version, cFirstDarkAppsVersion) ? 19 : 0;
}

} // namespace ui
