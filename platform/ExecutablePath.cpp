#include "ExecutablePath.h"

#ifdef _WIN32
#include <windows.h>
#include <vector>
#endif

namespace Platform {

std::filesystem::path OwnExecutablePath() {
#ifdef _WIN32
    // Paths may be longer than MAX_PATH; grow until the whole name fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        if (n < buffer.size())
            return std::filesystem::path(std::wstring(buffer.data(), n));
        buffer.resize(buffer.size() * 2);
    }
#else
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path() : p;
#endif
}

std::filesystem::path OwnExecutableFolder() { return OwnExecutablePath().parent_path(); }

} // namespace Platform
