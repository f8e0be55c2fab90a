#include "launcher/DisplayModeList.h"

#include "platform/DisplayModes.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <unordered_map>

namespace {

// Longest text: three times "-2147483648" and two separators.
constexpr size_t cMaxModeText = 3 * 11 + 2;

// Writes the text "%dx%dx%d" of the mode to out and returns its length. By hand rather than
// with a formatted print: the list is built from thousands of reported modes. The text is
// ASCII, so its 8-bit form is the same text.
size_t FormatNarrow(const TDisplayMode& mode, char (&out)[cMaxModeText]) {
    char* end = out;
    for (int32_t field : {mode.Width, mode.Height, mode.Bits}) {
        if (end != out)
            *end++ = 'x';
        end = std::to_chars(end, out + cMaxModeText, field).ptr;
    }
    return size_t(end - out);
}

// l - r as an int, clamped so that the sign stays right even when the difference of two
// 32-bit values does not fit (2147483647 - (-2147483648) must not come out negative).
int Difference(int32_t l, int32_t r) {
    const int64_t d = int64_t{l} - int64_t{r};
    return static_cast<int>(std::clamp<int64_t>(d, INT_MIN, INT_MAX));
}

} // namespace

std::wstring TDisplayMode::ToString() const {
    char text[cMaxModeText];
    const size_t length = FormatNarrow(*this, text);
    return std::wstring(text, text + length);
}

int CompareDisplayModes(const TDisplayMode& l, const TDisplayMode& r) {
    if (l.Width != r.Width)
        return Difference(l.Width, r.Width);
    if (l.Height != r.Height)
        return Difference(l.Height, r.Height);
    return Difference(l.Bits, r.Bits);
}

const std::array<const wchar_t*, 18> cFallbackDisplayModes = {
    L"640x480x16",   L"640x480x24",   L"640x480x32",  L"800x600x16",  L"800x600x24",
    L"800x600x32",   L"1024x768x16",  L"1024x768x24", L"1024x768x32", L"1280x800x16",
    L"1280x800x24",  L"1280x800x32",  L"1366x768x16", L"1366x768x24", L"1366x768x32",
    L"1920x1080x16", L"1920x1080x24", L"1920x1080x32"};

void ListDisplayModes(std::vector<std::wstring>& list, platform::TDisplayAdapter& adapter) {
    // Keyed by text: the first mode met with a text stays, the same mode at another refresh
    // rate (or with other attributes the list does not show) is dropped. The key is the text's
    // 8-bit form: a usual mode text fits in the string's own buffer, so a lookup of a mode
    // already present allocates nothing.
    std::unordered_map<std::string, TDisplayMode> distinct;
    for (const platform::TDisplaySettings& settings : platform::ReportedDisplayModes(adapter)) {
        const TDisplayMode mode{static_cast<int32_t>(settings.PelsWidth),
                                static_cast<int32_t>(settings.PelsHeight),
                                static_cast<int32_t>(settings.BitsPerPel)};
        if (mode.Width == 0 || mode.Height == 0)
            continue;
        char text[cMaxModeText];
        distinct.try_emplace(std::string(text, FormatNarrow(mode, text)), mode);
    }

    std::vector<TDisplayMode> sorted;
    sorted.reserve(distinct.size());
    for (const auto& entry : distinct)
        sorted.push_back(entry.second);
    std::sort(sorted.begin(), sorted.end(), [](const TDisplayMode& l, const TDisplayMode& r) {
        return CompareDisplayModes(l, r) < 0;
    });

    // Appended after whatever the list already holds.
    list.reserve(list.size() + sorted.size());
    for (const TDisplayMode& mode : sorted)
        list.push_back(mode.ToString());
}

void ListDisplayModes(std::vector<std::wstring>& list) {
    ListDisplayModes(list, *platform::CreateSystemDisplayAdapter());
}
