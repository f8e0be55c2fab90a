/*
 * Holds the program's one number-format record, built on first use.
 */
#include "ui/FormatSettings.h"

namespace ui {

TFormatSettings& FormatSettings() {
    static TFormatSettings settings;
    return settings;
}

} // namespace ui
