#include "platform/PlatformServices.h"

#include "platform/ExecutablePath.h"
#include "platform/Utf8.h"

#ifdef _WIN32
#include <windows.h>
// windows.h first: shellapi.h relies on its definitions.
#include <cwchar>
#include <iterator>
#include <shellapi.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace platform {

namespace {

#ifdef _WIN32
// Owns a kernel handle from CreateFileW.
class TFileHandle {
public:
    explicit TFileHandle(HANDLE owned) : handle(owned) {}
    ~TFileHandle() {
        if (IsOpen())
            CloseHandle(handle);
    }
    TFileHandle(const TFileHandle&) = delete;
    TFileHandle& operator=(const TFileHandle&) = delete;
    bool IsOpen() const { return handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle;
};

// The last error says another process holds the file open without sharing it: it exists.
bool HeldOpenByAnotherProcess() {
    return GetLastError() == ERROR_SHARING_VIOLATION;
}
#endif

TSystemServices gSystemServices;

} // namespace

TPlatformServices* gServices = &gSystemServices;

#ifdef _WIN32
std::wstring TSystemServices::SystemDirectoryPath() {
    // A fixed buffer of 259 characters, the NUL included; the result is not checked: a failed
    // call leaves the buffer empty and so gives empty text.
    wchar_t buffer[259] = {};
    GetSystemDirectoryW(buffer, static_cast<UINT>(std::size(buffer)));
    return std::wstring(buffer, wcsnlen(buffer, std::size(buffer)));
}

bool TSystemServices::FileExists(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return HeldOpenByAnotherProcess();
    return FileExistsWithAttributes(path, attributes);
}

bool FileExistsWithAttributes(const std::wstring& path, uint32_t attributes) {
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return false;
    if (!(attributes & FILE_ATTRIBUTE_REPARSE_POINT))
        return true;
    // A link exists when its target does: open the target (no FILE_FLAG_OPEN_REPARSE_POINT)
    // just for its attributes, sharing everything. Without FILE_FLAG_BACKUP_SEMANTICS a folder
    // target fails to open, so it does not count.
    const TFileHandle target(CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                         nullptr, OPEN_EXISTING, 0, nullptr));
    return target.IsOpen() || HeldOpenByAnotherProcess();
}

void TSystemServices::ShellOpen(const std::wstring& fileOrUrl) {
    // The result is not checked and the started program is not waited for; an empty working
    // directory starts a program in this process's current directory.
    ShellExecuteW(nullptr, L"open", fileOrUrl.c_str(), L"", L"", SW_SHOWNORMAL);
}

bool TSystemServices::ChangeCurrentDirectory(const std::wstring& path) {
    return SetCurrentDirectoryW(path.c_str()) != 0;
}
#else
std::wstring TSystemServices::SystemDirectoryPath() {
    return L"/usr/lib";
}

bool TSystemServices::FileExists(const std::wstring& path) {
    // stat follows symbolic links: a link counts when its target is a file.
    struct stat info {};
    return stat(ToUtf8(path).c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

void TSystemServices::ShellOpen(const std::wstring&) {
    // The launcher starts the game and the download page only on Windows; on Linux its windows
    // run headless and nothing is opened.
}

bool TSystemServices::ChangeCurrentDirectory(const std::wstring& path) {
    return chdir(ToUtf8(path).c_str()) == 0;
}
#endif

std::wstring WidePath(const TPathText& path) {
#ifdef _WIN32
    return path;
#else
    return FromUtf8(path);
#endif
}

} // namespace platform
