#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

// The one parser of integer text: leading spaces (not tabs), one optional sign, then either a
// hex prefix ("$", "x", "X", "0x", "0X") with 1 to 8 hex digits taken as a 32-bit pattern
// (negated, wrapping, after "-"), or decimal digits whose signed value fits 32 bits. Nothing may
// follow.
bool TryStrToInt(std::wstring_view text, int32_t& value);

// TryStrToInt, or EConvertError "'TEXT' is not a valid integer value".
int32_t StrToInt(std::wstring_view text);

// The value of a spin field's text: TryStrToInt, or 0.
int32_t SpinValue(std::wstring_view text);

} // namespace ui
