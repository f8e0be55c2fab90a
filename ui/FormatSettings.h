#pragma once

namespace ui {

// How the user writes numbers. The native backend fills it from the user's locale when it
// starts; headless (and where the locale cannot be read) it keeps these defaults.
struct TFormatSettings {
    wchar_t DecimalSeparator = L'.';
};

// The settings of the whole program; tests may change them and restore them afterwards.
TFormatSettings& FormatSettings();

} // namespace ui
