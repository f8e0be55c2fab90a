/*
 * Walks the adapter's two enumerations from index 0 to the first empty answer: the devices for the
 * primary one's name, then the modes under that name.
 */
#include "platform/DisplayModes.h"

namespace platform {

std::wstring GetPrimaryDisplayDeviceName(TDisplayAdapter& adapter) {
    for (uint32_t index = 0;; ++index) {
        const auto device = adapter.DisplayDeviceAt(index);
        if (!device)
            return {};
        if (device->StateFlags & cDisplayDevicePrimaryDevice)
            return device->DeviceName;
    }
}

std::vector<TDisplaySettings> ReportedDisplayModes(TDisplayAdapter& adapter) {
    std::vector<TDisplaySettings> modes;
    // An empty name does not stop the listing: DisplaySettingsAt takes it as the current display
    // device.
    const std::wstring deviceName = GetPrimaryDisplayDeviceName(adapter);
    for (uint32_t index = 0;; ++index) {
        const auto settings = adapter.DisplaySettingsAt(deviceName, index);
        if (!settings)
            return modes;
        modes.push_back(*settings);
    }
}

} // namespace platform
