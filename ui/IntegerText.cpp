#include "ui/IntegerText.h"

#include "platform/Utf8.h"
#include "translation/Translation.h"
#include "ui/Exceptions.h"

#include <charconv>
#include <string>

namespace ui {

namespace {

// Reads a run of digits of the base and nothing else, no sign and no blanks (std::from_chars on
// its narrow copy; a character outside ASCII is no digit of any base). False when the run is
// empty, holds anything else or does not fit 32 bits.
bool ReadDigits(std::wstring_view run, int base, uint32_t& value) {
    std::string narrow(run.size(), '\0');
    for (size_t i = 0; i < run.size(); ++i) {
        if (uint32_t(run[i]) > 0x7F)
            return false;
        narrow[i] = char(run[i]);
    }
    const char* end = narrow.data() + narrow.size();
    auto [stop, error] = std::from_chars(narrow.data(), end, value, base);
    return error == std::errc() && stop == end;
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
        uint32_t pattern = 0;
        if (digits.size() > 8 || !ReadDigits(digits, 16, pattern))
            return false;
        // The digits are a 32-bit pattern: "$FFFFFFFF" is -1, and "-" negates with wrap-around.
        if (negative)
            pattern = 0u - pattern;
        value = int32_t(pattern);
        return true;
    }

    // The limit allows -2147483648 but not +2147483648.
    const uint32_t limit = negative ? 2147483648u : 2147483647u;
    uint32_t magnitude = 0;
    if (!ReadDigits(rest, 10, magnitude) || magnitude > limit)
        return false;
    value = int32_t(negative ? 0u - magnitude : magnitude);
    return true;
}

int32_t StrToInt(std::wstring_view text) {
    int32_t value = 0;
    if (!TryStrToInt(text, value))
        // Translators: Message: %s is what the user typed in the seed field; use the quotation
        // marks of the language.
        throw EConvertError(
            translation::Format("'%s' is not a valid integer value", {platform::ToUtf8(text)}));
    return value;
}

int32_t SpinValue(std::wstring_view text) {
    int32_t value = 0;
    return TryStrToInt(text, value) ? value : 0;
}

} // namespace ui
