#pragma once

// Opening the core library's file on Windows. Its own imports are looked for in its folder, the
// program's folder and the system folders, never in the current directory, also on a Windows 7
// that lacks the LOAD_LIBRARY_SEARCH_ flags of LoadLibraryExW.

#include "platform/ExecutablePath.h"

#include <windows.h>

namespace corelib {

// Loads the library file at the absolute path, or throws ECoreLibraryError naming the file.
HMODULE OpenLibrary(const platform::TPathText& path);

using TLoadLibraryExW = HMODULE(WINAPI*)(LPCWSTR fileName, HANDLE reserved, DWORD flags);

// The system call OpenLibrary goes through: LoadLibraryExW, unless a test has put a call in its
// place that acts as a Windows refusing some of its flags.
extern TLoadLibraryExW gLoadLibraryExW;

} // namespace corelib
