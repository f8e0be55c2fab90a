#pragma once

#include <optional>
#include <string>

namespace platform {

// The value of the process's environment variable, UTF-8; none when it is not set. On Windows
// read with GetEnvironmentVariableW: the C runtime's getenv sees only the variables its own
// copy of the environment had at start-up, and only in the ANSI code page.
std::optional<std::string> EnvironmentVariable(const char* name);

} // namespace platform
