// Starts a program, reports when its window is visible, and closes it the way a user would
// (WM_CLOSE) once the file "release.flag" appears in the current folder. The run command uses it
// to show the launcher on a private display for a screenshot.
//
// Usage: LauncherDriver PROGRAM.exe [SECONDS]  (SECONDS: the longest hold, default 30)

#include <windows.h>

#include <cstdio>
#include <string>

#include "support/ProcessWindow.h"

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: LauncherDriver PROGRAM.exe [SECONDS]\n");
        return 2;
    }
    DWORD holdMs = (argc > 2 ? _wtoi(argv[2]) : 30) * 1000;
    std::wstring command = L"\"" + std::wstring(argv[1]) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process)) {
        std::fprintf(stderr, "cannot start the program (error %lu)\n", GetLastError());
        return 2;
    }
    HWND window = ProcessWindow::WaitVisible(process.dwProcessId, 20000);
    if (!window) {
        std::fprintf(stderr, "no window appeared\n");
        TerminateProcess(process.hProcess, 1);
        return 2;
    }
    std::printf("visible\n");
    std::fflush(stdout);
    for (DWORD waited = 0; waited < holdMs; waited += 100) {
        if (GetFileAttributesW(L"release.flag") != INVALID_FILE_ATTRIBUTES)
            break;
        Sleep(100);
    }
    PostMessageW(window, WM_CLOSE, 0, 0);
    DWORD code = 1;
    if (WaitForSingleObject(process.hProcess, 10000) == WAIT_OBJECT_0)
        GetExitCodeProcess(process.hProcess, &code);
    else
        TerminateProcess(process.hProcess, 1);
    std::printf("exit %lu\n", code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
