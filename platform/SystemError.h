#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The system's own text for an error code (GetLastError() on Windows, errno elsewhere), in UTF-8
// without the closing full stop and line break, or "error N" where the system has none.
std::string SystemErrorText(uint32_t code);

// The text of the calling thread's last error.
std::string LastSystemErrorText();

} // namespace platform
