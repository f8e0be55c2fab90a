#include "corelib/OpenLibrary_win.h"

#include "corelib/VelmoraDLL_Import.h"
#include "platform/SystemError.h"
#include "platform/Utf8.h"
#include "translation/Translation.h"

#include <string>

namespace corelib {

TLoadLibraryExW gLoadLibraryExW = &LoadLibraryExW;

namespace {

// The process's DLL directory, empty when none is set.
std::wstring DllDirectory() {
    std::wstring folder(GetDllDirectoryW(0, nullptr), L'\0');
    if (folder.empty())
        return folder;
    const DWORD n = GetDllDirectoryW(static_cast<DWORD>(folder.size()), folder.data());
    folder.resize(n < folder.size() ? n : 0);
    return folder;
}

// Sets the process's DLL directory for its lifetime, then puts back the one before (or the
// default search order when there was none).
class TScopedDllDirectory {
public:
    explicit TScopedDllDirectory(const std::wstring& folder)
        : previous(DllDirectory()), set(SetDllDirectoryW(folder.c_str()) != 0) {}
    ~TScopedDllDirectory() {
        if (set)
            SetDllDirectoryW(previous.empty() ? nullptr : previous.c_str());
    }
    TScopedDllDirectory(const TScopedDllDirectory&) = delete;
    TScopedDllDirectory& operator=(const TScopedDllDirectory&) = delete;

    bool IsSet() const { return set; }

private:
    const std::wstring previous;
    const bool set;
};

// Windows 7 without update KB2533623 has none of the LOAD_LIBRARY_SEARCH_ flags. The older
// way: LOAD_WITH_ALTERED_SEARCH_PATH looks for the library's imports in its own folder, in
// place of the program's folder; a DLL directory puts the program's folder next and takes the
// current directory out of the search order (an empty one would take it out too, but leave the
// DLLs the game ships beside its executable unfound). PATH stays, last: that Windows has no way
// to leave it out.
HMODULE OpenTheOlderWay(const platform::TPathText& path) {
    // The DLL directory holds for the whole process and is handed down to the processes it
    // starts (the game); like the flags of the first attempt, it is meant for this load only.
    const TScopedDllDirectory programFolder(platform::OwnExecutableFolder());
    if (!programFolder.IsSet())
        // Translators: Message: file path of the core library, then the system's error text
        // (without its full stop).
        throw ECoreLibraryError(translation::Format(
            "The core library %s could not be loaded: %s (the launcher's folder could not be "
            "made the DLL directory).",
            {platform::ToUtf8(path), platform::SystemErrorText(GetLastError())}));
    HMODULE module = gLoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    if (!module)
        // Translators: Message: file path of the core library, then the system's error text
        // (without its full stop).
        throw ECoreLibraryError(translation::Format(
            "The core library %s could not be loaded: %s. Its DLLs were looked for in its own "
            "folder, the launcher's folder, the system folders and PATH, as on Windows without "
            "update KB2533623.",
            {platform::ToUtf8(path), platform::SystemErrorText(GetLastError())}));
    return module;
}

} // namespace

HMODULE OpenLibrary(const platform::TPathText& path) {
    // Only the given file. Its own dependencies come from the launcher's folder (the game ships
    // the DLLs its library needs beside its executable, where Windows looks first for a library
    // bound at load time), the library's own folder or System32; never from the current
    // directory or PATH, where anybody could plant a DLL of the same name.
    HMODULE module =
        gLoadLibraryExW(path.c_str(), nullptr,
                        LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR |
                            LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module)
        return module;
    const DWORD error = GetLastError();
    if (error == ERROR_INVALID_PARAMETER)
        return OpenTheOlderWay(path);
    // Translators: Message: file path of the core library, then the system's error text (without
    // its full stop).
    throw ECoreLibraryError(
        translation::Format("The core library %s could not be loaded: %s.",
                            {platform::ToUtf8(path), platform::SystemErrorText(error)}));
}

} // namespace corelib
