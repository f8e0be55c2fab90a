#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The system's own text for an error code (GetLastError() on Windows, errno elsewhere), in UTF-8
// and without its closing full stop and line break (WithoutClosingStop), or "error N" where the
// system has none.
std::string SystemErrorText(uint32_t code);

// The text without what closes it: its trailing spaces, line breaks and full stops, ASCII and
// full-width ("\u3002", "\uFF0E"). The messages that show a system text end it with a full stop
// of their own (their language's), which must not come twice.
std::string WithoutClosingStop(std::string text);

// The text of the calling thread's last error.
std::string LastSystemErrorText();

} // namespace platform
