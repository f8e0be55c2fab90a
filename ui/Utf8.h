#pragma once

#include <string>
#include <string_view>

namespace ui {

// Conversions between the UTF-8 of exception messages and layout files and the wide text shown
// to people (UTF-16 on Windows, UTF-32 elsewhere). Invalid input becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

} // namespace ui
