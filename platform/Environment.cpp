/*
 * Looks up one environment variable as UTF-8, on Windows through a UTF-16 buffer that is resized
 * until the value fits.
 */
#include "platform/Environment.h"

#include "platform/Utf8.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cstdlib>
#endif

namespace platform {

std::optional<std::string> EnvironmentVariable(const char* name) {
#ifdef _WIN32
    const std::wstring wideName = FromUtf8(name);
    std::wstring value(64, L'\0');
    for (;;) {
        // A variable set to empty text also gives n == 0, and success need not reset the last
        // error: a stale code could pass for "not found".
        SetLastError(ERROR_SUCCESS);
        const DWORD n =
            GetEnvironmentVariableW(wideName.c_str(), value.data(), DWORD(value.size()));
        if (n == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND)
            return std::nullopt;
        if (n < value.size()) {
            value.resize(n);
            return ToUtf8(value);
        }
        value.resize(n); // n counts the terminating zero when the buffer was too small
    }
#else
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
#endif
}

} // namespace platform
