#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace FuzzReference {

// The spin-field integer rules as a state table, written from the rules alone and sharing no
// code with ui::TryStrToInt: leading spaces or tabs, one optional sign, then a hex prefix ("$",
// "x", "X", "0x", "0X") and 1 to 8 hex digits read as a 32-bit pattern (negated with wrap-around
// after "-"), or decimal digits whose signed value fits 32 bits; nothing after. nullopt when the
// text is not an integer.
std::optional<int32_t> ParseSpinText(std::wstring_view text);

} // namespace FuzzReference
