/*
 * Converts between UTF-8 and wide text one code point at a time, replacing what is malformed
 * instead of failing. Each direction decodes and validates a code point, then passes it to an
 * append helper that writes the target encoding. The width of wchar_t, tested at compile time,
 * decides whether surrogate pairs are handled.
 */
#include "platform/Utf8.h"

#include <cstdint>

namespace platform {

namespace {

constexpr char32_t Replacement = 0xFFFD;

// Expects a validated code point: surrogates and values above 0x10FFFF are not caught here.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | (c >> 18));
        out += char(0x80 | ((c >> 12) & 0x3F));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

void AppendWide(std::wstring& out, char32_t c) {
    if constexpr (sizeof(wchar_t) == 2) {
        // UTF-16 needs a surrogate pair here: 0x1F600 less 0x10000 is 0xF600, giving 0xD83D and
        // 0xDE00.
        if (c >= 0x10000) {
            c -= 0x10000;
            out += wchar_t(0xD800 + (c >> 10));
            out += wchar_t(0xDC00 + (c & 0x3FF));
            return;
        }
    }
    out += wchar_t(c);
}

} // namespace

std::string ToUtf8(std::wstring_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = char32_t(text[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
                text[i + 1] < 0xE000) {
                c = 0x10000 + ((c - 0xD800) << 10) + (char32_t(text[i + 1]) - 0xDC00);
                // Skips the low surrogate, already consumed with the high one.
                ++i;
            } else if (c >= 0xD800 && c < 0xE000) {
                c = Replacement;
            }
        }
        // Catches surrogates and out-of-range values where wchar_t is wider than two bytes.
        if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000))
            c = Replacement;
        AppendUtf8(out, c);
    }
    return out;
}

std::wstring FromUtf8(std::string_view text) {
    std::wstring out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        uint8_t lead = uint8_t(text[i]);
        // Stays -1 for bytes that can't lead: continuations, 0xC0 and 0xC1 (always overlong), and
        // 0xF5 upwards (beyond 0x10FFFF).
        int extra = -1;
        if (lead < 0x80)
            extra = 0;
        else if (lead >= 0xC2 && lead <= 0xDF)
            extra = 1;
        else if (lead >= 0xE0 && lead <= 0xEF)
            extra = 2;
        else if (lead >= 0xF0 && lead <= 0xF4)
            extra = 3;
        if (extra < 0) {
            AppendWide(out, Replacement);
            ++i;
            continue;
        }
        // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes. E2 82 AC thus builds 0x2, 0x82, 0x20AC.
        char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
        size_t j = 1;
        for (; j <= size_t(extra); ++j) {
            if (i + j >= text.size() || (uint8_t(text[i + j]) & 0xC0) != 0x80)
                break;
            c = (c << 6) | (uint8_t(text[i + j]) & 0x3F);
        }
        bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
        if (j <= size_t(extra) || overlong || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
            AppendWide(out, Replacement);
            // j counts the bytes accepted, so the byte that broke the sequence is read again: E2
            // 82 41 gives one U+FFFD, then "A".
            i += j;
            continue;
        }
        AppendWide(out, c);
        i += j;
    }
    return out;
}

} // namespace platform
