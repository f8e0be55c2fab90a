#pragma once

// Opening the core library's file on Windows. Its own imports are looked for in its folder, the
// program's folder and the system folders, never in the current directory, also on a Windows 7
// that lacks the LOAD_LIBRARY_SEARCH_ flags of LoadLibraryExW.

#include "platform/ExecutablePath.h"

#include <windows.h>

namespace corelib {

// Loads the library file at the absolute path, or throws ECoreLibraryError naming the file.
HMODULE OpenLibrary(const platform::TPathText& path);

// The system call OpenLibrary goes through.
using TLoadLibraryExW = HMODULE(WINAPI*)(LPCWSTR fileName, HANDLE reserved, DWORD flags);

// Puts another call in place of LoadLibraryExW for its lifetime, so that tests can act as a
// Windows that refuses some of its flags.
class TScopedLoadLibraryOverride {
public:
    explicit TScopedLoadLibraryOverride(TLoadLibraryExW replacement);
    ~TScopedLoadLibraryOverride();
    TScopedLoadLibraryOverride(const TScopedLoadLibraryOverride&) = delete;
    TScopedLoadLibraryOverride& operator=(const TScopedLoadLibraryOverride&) = delete;

private:
    TLoadLibraryExW saved;
};

} // namespace corelib
