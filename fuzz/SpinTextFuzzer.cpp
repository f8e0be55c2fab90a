// Fuzz target: the text of a spin field. ui::TryStrToInt must agree with the reference state
// table on every text, SpinValue and StrToInt must follow it, and every value must read back
// from its own decimal and hex text.
#include "fuzz/FuzzCheck.h"
#include "fuzz/SpinTextReference.h"
#include "ui/Exceptions.h"
#include "ui/IntegerText.h"

#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <string>

namespace {

// Characters that look like digits, signs or blanks to someone, and code points whose low
// 16 bits are ASCII digits (a parser that narrows wchar_t would take them for digits).
constexpr wchar_t cLookalikes[16] = {
    L'\x0660',        // Arabic-Indic digit zero
    L'\xFF10',        // fullwidth digit zero
    L'\xFF41',        // fullwidth small a
    L'\x00A0',        // no-break space
    L'\x2212',        // minus sign
    L'\x3000',        // ideographic space
    L'\xFF04',        // fullwidth dollar sign
    L'\xFF58',        // fullwidth small x
    L'\x0130',        // capital I with dot
    L'\xFFFF',        //
    wchar_t(0x10030), // low 16 bits are '0'
    wchar_t(0x10039), // low 16 bits are '9'
    wchar_t(0x10078), // low 16 bits are 'x'
    wchar_t(0x10024), // low 16 bits are '$'
    wchar_t(0x1002D), // low 16 bits are '-'
    wchar_t(0x100000 + L'1'),
};

// Bytes below 0xF0 are the characters of that code; the last sixteen pick a look-alike.
std::wstring Decode(const uint8_t* data, std::size_t size) {
    std::wstring text;
    text.reserve(size);
    for (std::size_t i = 0; i < size; ++i)
        text += data[i] < 0xF0 ? wchar_t(data[i]) : cLookalikes[data[i] - 0xF0];
    return text;
}

std::string Printable(const std::wstring& text) {
    std::string out;
    for (wchar_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != L'\\') {
            out += char(c);
        } else {
            char escaped[16];
            std::snprintf(escaped, sizeof escaped, "\\u{%X}", unsigned(c));
            out += escaped;
        }
    }
    return out;
}

void CheckReadsBack(int32_t value) {
    const std::wstring decimal = std::to_wstring(value);
    wchar_t hex[16];
    std::swprintf(hex, 16, L"$%08" PRIX32, uint32_t(value));
    int32_t fromDecimal = 0, fromHex = 0;
    FUZZ_REQUIRE(ui::TryStrToInt(decimal, fromDecimal) && fromDecimal == value,
                 "decimal text of %d does not read back", int(value));
    FUZZ_REQUIRE(ui::TryStrToInt(hex, fromHex) && fromHex == value,
                 "hex text of %d does not read back", int(value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    if (size > 64)
        return -1; // spin fields hold short texts; longer ones only slow the search
    const std::wstring text = Decode(data, size);
    const std::optional<int32_t> expected = FuzzReference::ParseSpinText(text);

    constexpr int32_t cUntouched = 0x5EED;
    int32_t value = cUntouched;
    const bool ok = ui::TryStrToInt(text, value);
    FUZZ_REQUIRE(ok == expected.has_value(), "\"%s\": parser says %s, reference says %s",
                 Printable(text).c_str(), ok ? "integer" : "not an integer",
                 expected ? "integer" : "not an integer");
    if (ok) {
        FUZZ_REQUIRE(value == *expected, "\"%s\": parser reads %d, reference %d",
                     Printable(text).c_str(), int(value), int(*expected));
        CheckReadsBack(value);
    } else {
        FUZZ_REQUIRE(value == cUntouched, "\"%s\": failed parse changed the value",
                     Printable(text).c_str());
    }
    FUZZ_REQUIRE(ui::SpinValue(text) == expected.value_or(0), "\"%s\": spin value %d",
                 Printable(text).c_str(), int(ui::SpinValue(text)));
    bool threw = false;
    try {
        FUZZ_REQUIRE(ui::StrToInt(text) == expected.value_or(0), "\"%s\": StrToInt",
                     Printable(text).c_str());
    } catch (const ui::EConvertError&) {
        threw = true;
    }
    FUZZ_REQUIRE(threw == !expected.has_value(), "\"%s\": StrToInt %s", Printable(text).c_str(),
                 threw ? "threw" : "did not throw");
    return 0;
}
