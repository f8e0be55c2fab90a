#pragma once

// A display adapter for tests of the reported modes and of the list made from them.

#include "platform/DisplayAdapter.h"

#include <map>
#include <string>
#include <vector>

// Reports the given devices, and the given modes for each device name (the empty name being the
// current display device); it records the device names asked for modes.
class TScriptedDisplayAdapter : public platform::TDisplayAdapter {
public:
    std::vector<platform::TDisplayDevice> devices;
    std::map<std::wstring, std::vector<platform::TDisplaySettings>> modes;
    std::vector<std::wstring> queriedDevices;

    std::optional<platform::TDisplayDevice> DisplayDeviceAt(uint32_t deviceIndex) override {
        if (deviceIndex >= devices.size())
            return std::nullopt;
        return devices[deviceIndex];
    }

    std::optional<platform::TDisplaySettings> DisplaySettingsAt(const std::wstring& deviceName,
                                                                uint32_t modeIndex) override {
        queriedDevices.push_back(deviceName);
        const auto& reported = modes[deviceName];
        if (modeIndex >= reported.size())
            return std::nullopt;
        return reported[modeIndex];
    }
};
