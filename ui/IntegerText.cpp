#include "ui/IntegerText.h"

#include "platform/Utf8.h"
#include "ui/Exceptions.h"

namespace ui {

namespace {

int HexDigit(wchar_t c) {
    if (c >= L'0' && c <= L'9')
        return c - L'0';
    if (c >= L'a' && c <= L'f')
        return c - L'a' + 10;
    if (c >= L'A' && c <= L'F')
        return c - L'A' + 10;
    return -1;
}

} // namespace

bool TryStrToInt(std::wstring_view text, int32_t& value) {
    size_t i = 0;
    // Spaces only: a tab is not a blank here, so "\t5" is not an integer.
    while (i < text.size() && text[i] == L' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == L'+' || text[i] == L'-')) {
        negative = text[i] == L'-';
        ++i;
    }
    std::wstring_view rest = text.substr(i);
    size_t prefix = 0;
    if (rest.starts_with(L"0x") || rest.starts_with(L"0X"))
        prefix = 2;
    else if (!rest.empty() && (rest[0] == L'$' || rest[0] == L'x' || rest[0] == L'X'))
        prefix = 1;

    if (prefix > 0) {
        std::wstring_view digits = rest.substr(prefix);
        if (digits.empty() || digits.size() > 8)
            return false;
        uint32_t pattern = 0;
        for (wchar_t c : digits) {
            int d = HexDigit(c);
            if (d < 0)
                return false;
            pattern = (pattern << 4) | uint32_t(d);
        }
        // The digits are a 32-bit pattern: "$FFFFFFFF" is -1, and "-" negates with wrap-around.
        if (negative)
            pattern = 0u - pattern;
        value = int32_t(pattern);
        return true;
    }

    if (rest.empty())
        return false;
    // Accumulate the magnitude in 64 bits; the limit allows -2147483648 but not +2147483648.
    const int64_t limit = negative ? 2147483648LL : 2147483647LL;
    int64_t magnitude = 0;
    for (wchar_t c : rest) {
        if (c < L'0' || c > L'9')
            return false;
        magnitude = magnitude * 10 + (c - L'0');
        if (magnitude > limit)
            return false;
    }
    value = int32_t(negative ? -magnitude : magnitude);
    return true;
}

int32_t StrToInt(std::wstring_view text) {
    int32_t value = 0;
    if (!TryStrToInt(text, value))
        throw EConvertError("'" + Platform::ToUtf8(text) + "' is not a valid integer value");
    return value;
}

int32_t SpinValue(std::wstring_view text) {
    int32_t value = 0;
    return TryStrToInt(text, value) ? value : 0;
}

} // namespace ui
