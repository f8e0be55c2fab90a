#pragma once

// Access to the display adapter: the devices the system reports and the modes of one device.
// An interface, so the mode list can be tested with any set of reported devices and modes.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {

// State flag of the device that shows the desktop's origin (DISPLAY_DEVICE_PRIMARY_DEVICE).
constexpr uint32_t cDisplayDevicePrimaryDevice = 4;

// One display device as the system reports it.
struct TDisplayDevice {
    std::wstring DeviceName; // e.g. "\\.\DISPLAY1"
    uint32_t StateFlags = 0;
};

// One display mode as the system reports it: the fields of the mode record the list uses.
struct TDisplaySettings {
    uint32_t PelsWidth = 0;
    uint32_t PelsHeight = 0;
    uint32_t BitsPerPel = 0;
};

// The two enumerations the display-mode list needs. (Not named after the Win32 functions:
// windows.h turns EnumDisplaySettings into a macro.)
class TDisplayAdapter {
public:
    virtual ~TDisplayAdapter() = default;

    // The display device at the index, or nothing when the enumeration fails there.
    virtual std::optional<TDisplayDevice> DisplayDeviceAt(uint32_t deviceIndex) = 0;

    // The mode at the index of the named device (empty name: the current display device), or
    // nothing when the enumeration fails there.
    virtual std::optional<TDisplaySettings> DisplaySettingsAt(const std::wstring& deviceName,
                                                              uint32_t modeIndex) = 0;
};

// The adapter of this process's system: EnumDisplayDevicesW/EnumDisplaySettingsW on Windows;
// elsewhere it reports no device and no mode. A new object per listing: it holds the one mode
// record that every query of the listing reuses.
std::unique_ptr<TDisplayAdapter> CreateSystemDisplayAdapter();

} // namespace platform
