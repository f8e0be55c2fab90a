#pragma once

// What the primary display reports: its device and its modes, as the system lists them.

#include "platform/DisplayAdapter.h"

#include <string>
#include <vector>

namespace platform {

// Device name of the adapter flagged primary, or empty text when none is.
std::wstring GetPrimaryDisplayDeviceName(TDisplayAdapter& adapter);

// Every mode of the primary adapter (of the current display device when no adapter is flagged
// primary) as the system reports it: in its order, repeats and empty sizes included.
std::vector<TDisplaySettings> ReportedDisplayModes(TDisplayAdapter& adapter);

} // namespace platform
