// What the platform reports of the primary display: which device it is, and its modes as listed.
#include "platform/DisplayModes.h"

#include "tests/support/FakePlatform.h"

#include <gtest/gtest.h>
#include <tuple>

namespace {

std::vector<std::tuple<uint32_t, uint32_t, uint32_t>>
Fields(const std::vector<platform::TDisplaySettings>& modes) {
    std::vector<std::tuple<uint32_t, uint32_t, uint32_t>> fields;
    for (const platform::TDisplaySettings& m : modes)
        fields.emplace_back(m.PelsWidth, m.PelsHeight, m.BitsPerPel);
    return fields;
}

} // namespace

TEST(ReportedDisplayModes, AsksTheDeviceFlaggedPrimaryElseTheCurrentOne) {
    struct TCase {
        const char* what;
        std::vector<platform::TDisplayDevice> devices;
        std::wstring queried;
    };
    const TCase cases[] = {
        {"primary flag on the second device",
         {{L"\\\\.\\DISPLAY1", 1}, {L"\\\\.\\DISPLAY2", 1 | platform::cDisplayDevicePrimaryDevice}},
         L"\\\\.\\DISPLAY2"},
        {"no device flagged primary", {{L"\\\\.\\DISPLAY1", 1}, {L"\\\\.\\DISPLAY2", 0}}, L""},
        {"no device at all", {}, L""},
    };
    for (const auto& c : cases) {
        TFakeDisplayAdapter adapter;
        adapter.devices = c.devices;
        adapter.modes[c.queried] = {{800, 600, 32}, {800, 600, 16}};
        adapter.modes[L"\\\\.\\DISPLAY1"].push_back({640, 480, 8}); // never the one asked
        EXPECT_EQ(platform::GetPrimaryDisplayDeviceName(adapter), c.queried) << c.what;

        EXPECT_EQ(Fields(platform::ReportedDisplayModes(adapter)),
                  Fields({{800, 600, 32}, {800, 600, 16}}))
            << c.what;
        // Every index up to the first failing one, all on the same device.
        EXPECT_EQ(adapter.modeQueries, (std::map<std::wstring, uint32_t>{{c.queried, 3}}))
            << c.what;
    }
}

TEST(ReportedDisplayModes, AreEveryModeAsReportedRepeatsAndEmptySizesIncluded) {
    TFakeDisplayAdapter adapter;
    adapter.devices.clear(); // no device flagged primary: the current display device is asked
    adapter.modes[L""] = {{1024, 768, 32}, {0, 768, 32}, {1024, 768, 32}, {0xFFFFFFFFu, 480, 16}};
    EXPECT_EQ(Fields(platform::ReportedDisplayModes(adapter)), Fields(adapter.modes[L""]));
}
