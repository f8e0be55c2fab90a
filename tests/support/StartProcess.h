#pragma once

// Starting a program as a separate process, for the tests and tools that drive a real program
// (Windows only).
//
// Under Wine a new process, rarely and only on a loaded machine, dies in Wine's own start-up, and
// CreateProcess then fails: it returns only once the new process has reported that start-up done,
// which is before the program's imports are loaded and before any of its code runs. So such a
// failure says nothing about the program, and StartProcess tries again, saying so on stderr. A
// program that is not there fails at once; a program that starts and then fails is never retried.

#include <cstdio>
#include <filesystem>
#include <string>
#include <windows.h>

// Starts `program` (no arguments) with `folder` as its current folder (null: this process's).
// On failure `process` stays empty and the result is the last error.
inline DWORD StartProcess(const std::filesystem::path& program, const wchar_t* folder,
                          PROCESS_INFORMATION& process) {
    constexpr int cAttempts = 3;
    DWORD error = ERROR_SUCCESS;
    for (int attempt = 1; attempt <= cAttempts; ++attempt) {
        std::wstring command = L"\"" + program.wstring() + L"\"";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        process = {};
        if (CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder,
                           &startup, &process))
            return ERROR_SUCCESS;
        error = GetLastError();
        std::error_code ignored;
        if (!std::filesystem::is_regular_file(program, ignored))
            break;
        std::fprintf(stderr, "Starting %ls failed (error %lu) on attempt %d of %d.\n",
                     program.c_str(), error, attempt, cAttempts);
        Sleep(200);
    }
    process = {};
    return error;
}
