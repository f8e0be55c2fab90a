#include "velmoradll/StoreFile.h"

#include <windows.h>
// These build on windows.h.
#include <knownfolders.h>
#include <shlobj.h>

namespace velmoradll {

namespace {

// A settings file is a few kilobytes; anything this large is not one and is left alone.
constexpr LONGLONG cMaxStoreSize = 64 * 1024 * 1024;

// Another process (a scanner, the game) may hold the file for a moment: retry that long.
constexpr int cBusyRetries = 20;
constexpr DWORD cBusyPauseMs = 10;

// Owns a file handle.
class THandle {
public:
    explicit THandle(HANDLE owned) : h(owned) {}
    ~THandle() {
        if (Valid())
            CloseHandle(h);
    }
    THandle(const THandle&) = delete;
    THandle& operator=(const THandle&) = delete;
    HANDLE Get() const { return h; }
    bool Valid() const { return h != INVALID_HANDLE_VALUE; }
    bool Close() {
        HANDLE f = h;
        h = INVALID_HANDLE_VALUE;
        return CloseHandle(f) != FALSE;
    }

private:
    HANDLE h;
};

bool IsBusy(DWORD error) {
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION ||
           error == ERROR_ACCESS_DENIED;
}

std::wstring Environment(const wchar_t* name) {
    DWORD n = GetEnvironmentVariableW(name, nullptr, 0);
    if (n == 0)
        return {};
    std::wstring value(n, L'\0');
    n = GetEnvironmentVariableW(name, value.data(), n);
    value.resize(n);
    return value;
}

} // namespace

TFileContents ReadWholeFile(const std::filesystem::path& file) {
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int attempt = 0;; ++attempt) {
        // Sharing delete too, so a writer can replace the file while it is being read.
        h = CreateFileW(file.c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (h != INVALID_HANDLE_VALUE)
            break;
        DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
            return {TFileState::Missing, {}};
        if (error != ERROR_SHARING_VIOLATION || attempt == cBusyRetries)
            return {TFileState::Unreadable, {}};
        Sleep(cBusyPauseMs);
    }
    THandle handle(h);
    LARGE_INTEGER size{};
    if (!GetFileSizeEx(h, &size) || size.QuadPart > cMaxStoreSize)
        return {TFileState::Unreadable, {}};
    TFileContents contents{TFileState::Read, {}};
    char chunk[16384];
    for (;;) {
        DWORD n = 0;
        if (!ReadFile(h, chunk, sizeof chunk, &n, nullptr) ||
            static_cast<LONGLONG>(contents.text.size()) + n > cMaxStoreSize)
            return {TFileState::Unreadable, {}};
        if (n == 0)
            break;
        contents.text.append(chunk, n);
    }
    return contents;
}

bool WriteFileDurably(const std::filesystem::path& file, std::string_view text,
                      const std::filesystem::path&) {
    THandle h(CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                          FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!h.Valid())
        return false;
    while (!text.empty()) {
        DWORD n = 0;
        DWORD chunk = text.size() > 1u << 20 ? 1u << 20 : static_cast<DWORD>(text.size());
        if (!WriteFile(h.Get(), text.data(), chunk, &n, nullptr) || n == 0)
            return false;
        text.remove_prefix(n);
    }
    return FlushFileBuffers(h.Get()) && h.Close();
}

bool ReplaceFileAtomically(const std::filesystem::path& from, const std::filesystem::path& to) {
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(),
                        MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return true;
        if (!IsBusy(GetLastError()) || attempt == cBusyRetries)
            return false;
        Sleep(cBusyPauseMs);
    }
}

void RemoveFileQuietly(const std::filesystem::path& file) {
    DeleteFileW(file.c_str());
}

std::filesystem::path DefaultStorePath() {
    if (std::wstring store = Environment(L"VELMORA_STORE"); !store.empty())
        return store;
    std::filesystem::path folder;
    wchar_t* known = nullptr;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_LocalAppData, 0, nullptr, &known)))
        folder = known;
    CoTaskMemFree(known);
    if (folder.empty())
        folder = Environment(L"LOCALAPPDATA");
    if (folder.empty())
        return {};
    return folder / L"Velmora" / L"Velmora.ini";
}

TFileLock::TFileLock(const std::filesystem::path& file, std::chrono::milliseconds timeout) {
    HANDLE h = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                           OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return;
    handle = reinterpret_cast<std::intptr_t>(h);
    // Byte-range locks belong to the handle, so two locks of one process also exclude each
    // other. Polling keeps the wait bounded.
    ULONGLONG deadline = GetTickCount64() + static_cast<ULONGLONG>(timeout.count());
    for (;;) {
        OVERLAPPED where{};
        if (LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &where)) {
            held = true;
            return;
        }
        if (GetLastError() != ERROR_LOCK_VIOLATION || GetTickCount64() > deadline)
            return;
        Sleep(1);
    }
}

TFileLock::~TFileLock() {
    if (handle != -1)
        CloseHandle(reinterpret_cast<HANDLE>(handle)); // releases the lock
}

} // namespace velmoradll
