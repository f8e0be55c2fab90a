/*
 * Asks the system for the current directory, enlarging the buffer until the path fits.
 */
#include "tests/support/CurrentDirectory.h"

#include "platform/Utf8.h"

#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <unistd.h>
#endif

std::wstring CurrentDirectory() {
#ifdef _WIN32
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD n = GetCurrentDirectoryW(static_cast<DWORD>(buffer.size()), buffer.data());
        if (n == 0)
            return {};
        // On success n leaves out the NUL and is below the buffer's size; otherwise it is the size
        // needed.
        if (n < buffer.size())
            return std::wstring(buffer.data(), n);
        buffer.resize(n); // n is the size needed, NUL included
    }
#else
    std::vector<char> buffer(4096);
    while (!getcwd(buffer.data(), buffer.size())) {
        // Only ERANGE means the buffer was too small.
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    return platform::FromUtf8(buffer.data());
#endif
}
