/*
 * Asks the system for the running executable's path, cuts it to the folder, and joins and
 * classifies paths purely as text. A failed query gives empty text, which then yields an empty
 * folder.
 */
#include "platform/ExecutablePath.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

#include <vector>

namespace platform {

namespace {

#ifdef _WIN32
constexpr const wchar_t* cSeparators = L"\\/";
constexpr wchar_t cSeparator = L'\\';
#else
constexpr const char* cSeparators = "/";
constexpr char cSeparator = '/';
#endif

} // namespace

TPathText OwnExecutablePath() {
#ifdef _WIN32
    // Paths may be longer than MAX_PATH; grow until the whole name fits.
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (n == 0)
            return {};
        // A cut-off name returns the full buffer size, so only a smaller n proves the name whole.
        if (n < buffer.size())
            return std::wstring(buffer.data(), n);
        buffer.resize(buffer.size() * 2);
    }
#else
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0)
            return {};
        // readlink cuts silently and adds no terminating zero: a result that exactly fills the
        // buffer may be incomplete and is read again.
        if (size_t(n) < buffer.size())
            return std::string(buffer.data(), size_t(n));
        buffer.resize(buffer.size() * 2);
    }
#endif
}

TPathText OwnExecutableFolder() {
    TPathText path = OwnExecutablePath();
    const size_t last = path.find_last_of(cSeparators);
    if (last == TPathText::npos)
        return {};
    // The root keeps its separator ("C:\", "/").
    const bool root = last == 0 || (last == 2 && path[1] == ':');
    // "C:\a.exe" has its last separator at 2 and keeps it, as "C:" alone means the drive's current
    // directory; "C:\b\a.exe" gives "C:\b".
    path.resize(root ? last + 1 : last);
    return path;
}

TPathText JoinPath(TPathText folder, const TPathText& name) {
    // An empty folder gets no separator, so the name stays relative instead of starting at the
    // root.
    if (!folder.empty() && TPathText(cSeparators).find(folder.back()) == TPathText::npos)
        folder += cSeparator;
    return folder + name;
}

bool IsAbsolutePath(const TPathText& path) {
#ifdef _WIN32
    // "C:\..." or a UNC/device path "\\server\..."; "C:x" and "\x" depend on the current drive.
    if (path.size() >= 3 && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/'))
        return true;
    return path.size() >= 2 && (path[0] == L'\\' || path[0] == L'/') &&
           (path[1] == L'\\' || path[1] == L'/');
#else
    return !path.empty() && path[0] == '/';
#endif
}

} // namespace platform
