#pragma once

// The folder of the running test program: the build's folder of programs, bin/ (bin/<Config>/
// under a multi-configuration generator), where the launcher, its ext/ and testdata/ sit.

#include <filesystem>
#include <windows.h>

inline std::filesystem::path ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}
