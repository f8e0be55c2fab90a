// The main window's resolution list: mode texts, their order, one entry per text.
#include "launcher/DisplayModeList.h"

#include "tests/support/FakePlatform.h"

#include <climits>
#include <cwchar>
#include <gtest/gtest.h>

namespace {

std::vector<std::wstring> ListOf(const std::vector<platform::TDisplaySettings>& reported) {
    TFakeDisplayAdapter adapter; // one device, flagged primary
    adapter.modes[cFakePrimaryDisplay] = reported;
    std::vector<std::wstring> list;
    ListDisplayModes(list, adapter);
    return list;
}

std::wstring Printed(const TDisplayMode& mode) {
    wchar_t text[64];
    std::swprintf(text, 64, L"%dx%dx%d", mode.Width, mode.Height, mode.Bits);
    return text;
}

} // namespace

TEST(DisplayModeText, IsPrintfFormatOfTheThreeFields) {
    const TDisplayMode modes[] = {
        {1920, 1080, 32}, {0, 0, 0}, {-1, 7, -32}, {INT_MAX, INT_MIN, 1}, {INT_MIN, 10, INT_MAX},
    };
    EXPECT_EQ((TDisplayMode{1920, 1080, 32}.ToString()), L"1920x1080x32");
    for (const auto& mode : modes)
        EXPECT_EQ(mode.ToString(), Printed(mode));
}

TEST(CompareDisplayModes, SignFollowsWidthThenHeightThenBits) {
    struct TCase {
        TDisplayMode l, r;
        int sign;
    };
    const TCase cases[] = {
        {{800, 600, 32}, {1024, 768, 16}, -1},
        {{1280, 1024, 16}, {1280, 720, 32}, +1},
        {{1024, 768, 16}, {1024, 768, 32}, -1},
        {{1024, 768, 32}, {1024, 768, 32}, 0},
        // Differences that overflow 32 bits must still give the right sign.
        {{INT_MAX, 0, 0}, {INT_MIN, 0, 0}, +1},
        {{INT_MIN, 0, 0}, {INT_MAX, 0, 0}, -1},
        {{1, INT_MIN, 0}, {1, 1, 0}, -1},
        {{1, 1, INT_MAX}, {1, 1, -2}, +1},
    };
    for (const auto& c : cases) {
        const int result = CompareDisplayModes(c.l, c.r);
        EXPECT_EQ((result > 0) - (result < 0), c.sign)
            << c.l.ToString() << " vs " << c.r.ToString();
    }
}

TEST(ListDisplayModes, DistinctModesInNumericOrder) {
    struct TCase {
        const char* what;
        std::vector<platform::TDisplaySettings> reported;
        std::vector<std::wstring> expected;
    };
    const TCase cases[] = {
        {"by width numerically, not as text",
         {{1024, 768, 16}, {800, 600, 32}},
         {L"800x600x32", L"1024x768x16"}},
        {"by height numerically",
         {{1280, 1024, 16}, {1280, 720, 32}},
         {L"1280x720x32", L"1280x1024x16"}},
        {"by depth last", {{1024, 768, 32}, {1024, 768, 16}}, {L"1024x768x16", L"1024x768x32"}},
        {"one entry for a mode at several refresh rates",
         {{1024, 768, 32}, {800, 600, 16}, {1024, 768, 32}, {1024, 768, 32}},
         {L"800x600x16", L"1024x768x32"}},
        {"zero width or height gives no entry",
         {{0, 768, 32}, {1024, 0, 32}, {0, 0, 0}, {640, 480, 0}},
         {L"640x480x0"}},
        {"only zero sizes: nothing", {{0, 600, 32}, {800, 0, 32}}, {}},
        {"no mode: nothing", {}, {}},
        {"sizes past 2^31 read as the record's signed fields",
         {{640, 480, 32}, {0xFFFFFFFFu, 480, 32}},
         {L"-1x480x32", L"640x480x32"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ListOf(c.reported), c.expected) << c.what;
}

TEST(ListDisplayModes, AppendsAfterTheEntriesAlreadyThere) {
    TFakeDisplayAdapter adapter;
    adapter.modes[cFakePrimaryDisplay] = {{1920, 1080, 32}, {640, 480, 16}};
    std::vector<std::wstring> list{L"first", L"1920x1080x32"};
    ListDisplayModes(list, adapter);
    EXPECT_EQ(list, (std::vector<std::wstring>{L"first", L"1920x1080x32", L"640x480x16",
                                               L"1920x1080x32"}));
}

TEST(ListDisplayModes, HoldsTheModesOfTheDeviceFlaggedPrimary) {
    TFakeDisplayAdapter adapter;
    adapter.devices = {{L"\\\\.\\DISPLAY1", 1},
                       {L"\\\\.\\DISPLAY2", 1 | platform::cDisplayDevicePrimaryDevice}};
    adapter.modes[L"\\\\.\\DISPLAY1"] = {{640, 480, 32}};
    adapter.modes[L"\\\\.\\DISPLAY2"] = {{800, 600, 32}, {800, 600, 16}};
    std::vector<std::wstring> list;
    ListDisplayModes(list, adapter);
    EXPECT_EQ(list, (std::vector<std::wstring>{L"800x600x16", L"800x600x32"}));
}
