#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace FuzzReference {

// The spin-field integer rule as a state table, written from the rule alone and sharing no code
// with ui::TryStrToInt. The rule: leading spaces and one sign are allowed; after the sign, a
// prefix "$", "x" or "0x" (either case of the x) introduces at most eight hexadecimal digits
// taken as a 32-bit pattern, otherwise decimal digits follow; nothing may follow the digits. Any
// other text, an empty text or a decimal value out of range reads as 0. Here: the value, or
// nullopt when the text is not an integer (a tab is not a space).
std::optional<int32_t> ParseSpinText(std::wstring_view text);

} // namespace FuzzReference
