#pragma once

// Stand-ins for the system in headless tests: a display adapter with a given list of modes and
// platform services that record what the launcher asks of the system.

#include "platform/DisplayAdapter.h"
#include "platform/PlatformServices.h"

#include <set>
#include <string>
#include <vector>

// Reports one primary device with the given modes (width, height, bits), in the given order.
class TFakeDisplayAdapter : public platform::TDisplayAdapter {
public:
    std::vector<platform::TDisplaySettings> modes;

    std::optional<platform::TDisplayDevice> DisplayDeviceAt(uint32_t index) override {
        if (index > 0)
            return std::nullopt;
        return platform::TDisplayDevice{L"\\\\.\\DISPLAY1", platform::cDisplayDevicePrimaryDevice};
    }
    std::optional<platform::TDisplaySettings> DisplaySettingsAt(const std::wstring&,
                                                                uint32_t index) override {
        if (index >= modes.size())
            return std::nullopt;
        return modes[index];
    }
};

// Files that exist are listed in `files`; every question and every shell request is recorded.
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
    std::wstring CurrentDirectory() override {
        return directoryChanges.empty() ? L"" : directoryChanges.back();
    }

private:
    platform::TScopedServicesOverride override_{*this};
};
