// UTF-8 to wide text and back: every sequence length, characters beyond the BMP (a surrogate
// pair where wchar_t is 16-bit), and invalid input, which becomes U+FFFD without losing the text
// around it.
#include "platform/Utf8.h"

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace std::string_literals;

// U+1F600 as wide text: a surrogate pair on Windows, one unit where wchar_t is 32-bit.
const std::wstring cGrin = sizeof(wchar_t) == 2 ? std::wstring{wchar_t(0xD83D), wchar_t(0xDE00)}
                                                : std::wstring{wchar_t(0x1F600)};
const std::wstring cLast = sizeof(wchar_t) == 2 ? std::wstring{wchar_t(0xDBFF), wchar_t(0xDFFF)}
                                                : std::wstring{wchar_t(0x10FFFF)};

std::string Hex(std::string_view bytes) {
    std::string out;
    char part[4];
    for (unsigned char b : bytes) {
        std::snprintf(part, sizeof part, "%02X ", b);
        out += part;
    }
    return out;
}

TEST(Utf8, ValidTextConvertsBothWays) {
    struct TCase {
        std::string Utf8;
        std::wstring Wide;
    };
    const TCase cases[] = {
        {"", L""},
        {"Velmora 1.0", L"Velmora 1.0"},
        {"a\0b"s, L"a\0b"s},   // a NUL inside is text like any other
        {"\x7F", L"\x7F"},     // last 1-byte
        {"\xC2\x80", L"\x80"}, // first 2-byte
        {"Cr\xC3\xA8me br\xC3\xBBl\xC3\xA9\xC3\xA9", L"Cr\xE8me br\xFBl\xE9\xE9"},
        {"\xDF\xBF", L"\x7FF"},      // last 2-byte
        {"\xE0\xA0\x80", L"\x800"},  // first 3-byte
        {"\xE2\x82\xAC", L"\x20AC"}, // euro sign
        {"\xED\x9F\xBF", L"\xD7FF"}, // just below the surrogates
        {"\xEE\x80\x80", L"\xE000"}, // just above them
        {"\xEF\xBF\xBD", L"\xFFFD"}, // the replacement character itself
        {"\xEF\xBF\xBF", L"\xFFFF"}, // last 3-byte
        {"\xF0\x9F\x98\x80", cGrin}, // 4-byte, beyond the BMP
        {"x\xF0\x9F\x98\x80y", L"x" + cGrin + L"y"},
        {"\xF4\x8F\xBF\xBF", cLast}, // U+10FFFF, the last code point
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(Hex(c.Utf8));
        EXPECT_EQ(platform::FromUtf8(c.Utf8), c.Wide);
        EXPECT_EQ(platform::ToUtf8(c.Wide), c.Utf8);
    }
}

TEST(Utf8, InvalidUtf8BecomesReplacementCharacters) {
    struct TCase {
        const char* What;
        std::string Utf8;
        std::wstring Wide;
    };
    const TCase cases[] = {
        {"lone continuation byte", "a\x80z", L"a\xFFFDz"},
        {"continuation bytes only", "\x80\xBF", L"\xFFFD\xFFFD"},
        {"byte never used in UTF-8", "a\xFFz", L"a\xFFFDz"},
        {"2-byte sequence cut at the end", "a\xC3", L"a\xFFFD"},
        {"3-byte sequence cut at the end", "a\xE2\x82", L"a\xFFFD"},
        {"4-byte sequence cut at the end", "a\xF0\x9F\x98", L"a\xFFFD"},
        {"sequence cut by a plain character", "\xE2\x82z", L"\xFFFDz"},
        {"sequence cut by the start of another", "\xE2\x82\xC3\xA9", L"\xFFFD\xE9"},
        {"overlong 2-byte '/' (invalid lead)", "\xC0\xAF", L"\xFFFD\xFFFD"},
        {"overlong 3-byte '/'", "\xE0\x80\xAFz", L"\xFFFDz"},
        {"overlong 4-byte '/'", "\xF0\x80\x80\xAFz", L"\xFFFDz"},
        {"encoded high surrogate", "\xED\xA0\x80z", L"\xFFFDz"},
        {"encoded low surrogate", "\xED\xBF\xBFz", L"\xFFFDz"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80z", L"\xFFFDz"},
        {"lead byte beyond U+10FFFF", "\xF5\x80", L"\xFFFD\xFFFD"},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(platform::FromUtf8(c.Utf8), c.Wide);
    }
}

TEST(Utf8, InvalidWideTextBecomesReplacementCharacters) {
    const std::string replacement = "\xEF\xBF\xBD";
    struct TCase {
        const char* What;
        std::wstring Wide;
        std::string Utf8;
    };
    std::vector<TCase> cases = {
        {"lone high surrogate at the end", L"a"s + wchar_t(0xD83D), "a" + replacement},
        {"high surrogate before a plain character", std::wstring{wchar_t(0xD83D), L'z'},
         replacement + "z"},
        {"lone low surrogate", std::wstring{L'a', wchar_t(0xDE00), L'z'}, "a" + replacement + "z"},
        {"pair in the wrong order", std::wstring{wchar_t(0xDE00), wchar_t(0xD83D)},
         replacement + replacement},
        {"high surrogate before a pair", std::wstring{wchar_t(0xD83D)} + cGrin,
         replacement + "\xF0\x9F\x98\x80"},
    };
    if constexpr (sizeof(wchar_t) == 4)
        cases.push_back(
            {"beyond U+10FFFF", std::wstring{wchar_t(0x110000), L'z'}, replacement + "z"});
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(platform::ToUtf8(c.Wide), c.Utf8);
    }
}

} // namespace
