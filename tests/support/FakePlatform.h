#pragma once

// Stand-ins for the system in headless tests and benchmarks: a display adapter that reports
// given devices and modes, and platform services that record what the launcher asks of the
// system.

#include "platform/DisplayAdapter.h"
#include "platform/PlatformServices.h"
#include "tests/support/ServicesOverride.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

// The one device the fake adapter reports unless a test gives others, flagged primary.
inline const std::wstring cFakePrimaryDisplay = L"\\\\.\\DISPLAY1";

// Reports the given devices and, for each device name, the given modes (width, height, bits) in
// the given order, the empty name being the current display device; a device without modes
// reports none. Counts the mode queries asked of each device name (a count rather than a list,
// so that a benchmark's thousands of listings do not pile up).
class TFakeDisplayAdapter : public platform::TDisplayAdapter {
public:
    std::vector<platform::TDisplayDevice> devices{
        {cFakePrimaryDisplay, platform::cDisplayDevicePrimaryDevice}};
    std::map<std::wstring, std::vector<platform::TDisplaySettings>> modes;
    std::map<std::wstring, uint32_t> modeQueries;

    std::optional<platform::TDisplayDevice> DisplayDeviceAt(uint32_t deviceIndex) override {
        if (deviceIndex >= devices.size())
            return std::nullopt;
        return devices[deviceIndex];
    }

    std::optional<platform::TDisplaySettings> DisplaySettingsAt(const std::wstring& deviceName,
                                                                uint32_t modeIndex) override {
        ++modeQueries[deviceName];
        const auto reported = modes.find(deviceName);
        if (reported == modes.end() || modeIndex >= reported->second.size())
            return std::nullopt;
        return reported->second[modeIndex];
    }
};

// In place of the system's services for its lifetime. Files that exist are listed in `files`;
// every question and every shell request is recorded.
class TFakeServices : public platform::TPlatformServices {
public:
    std::wstring systemDirectory = L"C:\\windows\\system32";
    std::set<std::wstring> files;
    std::vector<std::wstring> fileQueries;
    std::vector<std::wstring> opened;
    std::vector<std::wstring> directoryChanges;

    std::wstring SystemDirectoryPath() override { return systemDirectory; }
    bool FileExists(const std::wstring& path) override {
        fileQueries.push_back(path);
        return files.count(path) > 0;
    }
    void ShellOpen(const std::wstring& fileOrUrl) override { opened.push_back(fileOrUrl); }
    bool ChangeCurrentDirectory(const std::wstring& path) override {
        directoryChanges.push_back(path);
        return true;
    }

private:
    TScopedServicesOverride override_{*this};
};
