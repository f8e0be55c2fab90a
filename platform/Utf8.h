#pragma once

#include <string>
#include <string_view>

namespace platform {

// Conversions between UTF-8 (exception messages, layout files, Linux file names) and wide text
// (UTF-16 on Windows, UTF-32 elsewhere), by hand: the standard conversions depend on the
// process's locale. Invalid input becomes U+FFFD.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);

} // namespace platform
