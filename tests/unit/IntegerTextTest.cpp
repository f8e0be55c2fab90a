// The one integer parser behind spin fields and strict conversions.
#include "ui/IntegerText.h"

#include "ui/Exceptions.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

struct TIntegerTextCase {
    const wchar_t* Text;
    std::optional<int32_t> Value; // nullopt: not an integer
};

const TIntegerTextCase Cases[] = {
    // decimal, signs and leading spaces
    {L"0", 0},
    {L"42", 42},
    {L"+5", 5},
    {L"-17", -17},
    {L"  12", 12},
    {L" -3", -3},
    {L"007", 7},
    {L"2147483647", 2147483647},
    {L"-2147483648", INT32_MIN},
    {L"2147483648", std::nullopt},
    {L"-2147483649", std::nullopt},
    {L"99999999999999999999", std::nullopt},
    // hex prefixes: 1 to 8 digits taken as a 32-bit pattern
    {L"$10", 16},
    {L"x1f", 31},
    {L"X1F", 31},
    {L"0xff", 255},
    {L"0XaB", 171},
    {L"$7FFFFFFF", 2147483647},
    {L"$80000000", INT32_MIN},
    {L"$FFFFFFFF", -1},
    {L"-$1", -1},
    {L"-0x80000000", INT32_MIN},
    {L"+$A", 10},
    {L" $00000001", 1},
    {L"$123456789", std::nullopt},
    {L"$", std::nullopt},
    {L"0x", std::nullopt},
    {L"$G", std::nullopt},
    {L"$ 1", std::nullopt},
    // leading spaces only: a tab anywhere before the number is not allowed
    {L"\t5", std::nullopt},
    {L" \t5", std::nullopt},
    {L"\t 7", std::nullopt},
    {L"\t-5", std::nullopt},
    {L"-\t5", std::nullopt},
    {L"\t$10", std::nullopt},
    {L"\t", std::nullopt},
    {L"\x3000"
     L"5",
     std::nullopt}, // nor an ideographic space
    // nothing but the number
    {L"", std::nullopt},
    {L" ", std::nullopt},
    {L"-", std::nullopt},
    {L"+", std::nullopt},
    {L"+-1", std::nullopt},
    {L"--1", std::nullopt},
    {L"12 ", std::nullopt},
    {L"12a", std::nullopt},
    {L"1.5", std::nullopt},
    {L"- 1", std::nullopt},
    {L"1e3", std::nullopt},
    {L"\x0661", std::nullopt}, // an Arabic-Indic digit is not a digit here
};

TEST(IntegerText, ParsesTheTable) {
    for (const TIntegerTextCase& c : Cases) {
        SCOPED_TRACE(testing::Message()
                     << "text \"" << ::testing::PrintToString(std::wstring(c.Text)) << "\"");
        int32_t value = 12345;
        bool ok = ui::TryStrToInt(c.Text, value);
        EXPECT_EQ(ok, c.Value.has_value());
        if (c.Value) {
            EXPECT_EQ(value, *c.Value);
            EXPECT_EQ(ui::StrToInt(c.Text), *c.Value);
            EXPECT_EQ(ui::SpinValue(c.Text), *c.Value);
        } else {
            EXPECT_EQ(value, 12345) << "a failed parse leaves the value alone";
            EXPECT_THROW(ui::StrToInt(c.Text), ui::EConvertError);
            EXPECT_EQ(ui::SpinValue(c.Text), 0);
        }
    }
}

TEST(IntegerText, ConversionErrorQuotesTheText) {
    try {
        ui::StrToInt(L"-");
        FAIL() << "no exception";
    } catch (const ui::EConvertError& e) {
        EXPECT_STREQ(e.what(), "'-' is not a valid integer value");
    }
}

} // namespace
