// The primary display as Windows reports it, and the resolution list made from it.
#include "launcher/DisplayModeList.h"
#include "platform/DisplayAdapter.h"
#include "platform/DisplayModes.h"

#include <cwchar>
#include <gtest/gtest.h>
#include <set>
#include <tuple>
#include <windows.h>

namespace {

// The primary device's name as the system reports it, walked here without the code under test.
std::wstring PrimaryDeviceNameFromSystem() {
    for (DWORD index = 0;; ++index) {
        DISPLAY_DEVICEW device{};
        // The size has to be set before the call, which fails without it and would end the walk at
        // the first device.
        device.cb = sizeof(device);
        // A failed call marks the end of the device list, so an empty name means no device carried
        // the primary flag.
        if (!EnumDisplayDevicesW(nullptr, index, &device, 0))
            return {};
        if (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE)
            return device.DeviceName;
    }
}

} // namespace

TEST(DisplayModesWin32, PrimaryDeviceIsFound) {
    const std::wstring expected = PrimaryDeviceNameFromSystem();
    ASSERT_FALSE(expected.empty()) << "the system reports no primary display device";
    EXPECT_EQ(platform::GetPrimaryDisplayDeviceName(*platform::CreateSystemDisplayAdapter()),
              expected);
}

TEST(DisplayModesWin32, ListHoldsEveryDistinctReportedModeInOrder) {
    const std::wstring device = PrimaryDeviceNameFromSystem();
    // The set sorts by number, width first, then height, then bits, so 800 comes before 1024,
    // which sorting the texts would reverse. Modes that differ only in refresh rate fall together:
    // 1280x720x32 at 60 and at 75 Hz is one entry.
    std::set<std::tuple<int32_t, int32_t, int32_t>> reported;
    DEVMODEW mode{};
    mode.dmSize = sizeof(mode);
    for (DWORD index = 0;
         EnumDisplaySettingsW(device.empty() ? nullptr : device.c_str(), index, &mode); ++index)
        if (mode.dmPelsWidth != 0 && mode.dmPelsHeight != 0)
            reported.emplace(mode.dmPelsWidth, mode.dmPelsHeight, mode.dmBitsPerPel);
    ASSERT_FALSE(reported.empty()) << "the system reports no display mode";

    std::vector<std::wstring> expected;
    for (const auto& [width, height, bits] : reported) {
        // Three 32-bit numbers of at most 11 characters, two separators and the terminator need
        // 36, so 48 is enough.
        wchar_t text[48];
        std::swprintf(text, 48, L"%dx%dx%d", width, height, bits);
        expected.push_back(text);
    }
    std::vector<std::wstring> list;
    ListDisplayModes(list);
    EXPECT_EQ(list, expected);
}
