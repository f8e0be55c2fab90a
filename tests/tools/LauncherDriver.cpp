// Starts a program, reports when its window is visible, and closes it the way a user would
// (WM_CLOSE) once the file "release.flag" appears in the current folder. The run command uses it
// to show the launcher on a private display for screenshots. Meanwhile "preview.flag" makes it
// click "Map Preview" and report the preview window, "close-preview.flag" closes that window.
// Each report gives the window's place on screen: "visible LEFT TOP WIDTH HEIGHT".
// With VELMORA_PAD set, a stand-in controller drives instead: the launcher loads it, its focus
// moves down twice (VELMORA_PAD_DOWNS times, when set: 4 reach "Save and play game") before the
// main window is reported (the controller's frame and hint show), and it reaches "Map Preview"
// and presses it with A.
//
// Usage: LauncherDriver PROGRAM.exe [SECONDS]  (SECONDS: the longest hold, default 30)

#include "tests/support/ProcessWindow.h"
#include "tests/support/StandInPad.h"
#include "tests/support/StartProcess.h"
#include "translation/Translation.h"

#include <cstdio>
#include <memory>
#include <string>
#include <windows.h>

namespace {

void Report(const char* what, HWND window) {
    RECT r{};
    GetWindowRect(window, &r);
    std::printf("%s %ld %ld %ld %ld\n", what, r.left, r.top, r.right - r.left, r.bottom - r.top);
    std::fflush(stdout);
}

// Whether the flag file was there; it is removed.
bool Take(const wchar_t* flag) {
    return DeleteFileW(flag) != FALSE;
}

} // namespace

// The entry point of a -municode program; no Windows header declares it.
int wmain(int argc, wchar_t** argv);

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: LauncherDriver PROGRAM.exe [SECONDS]\n");
        return 2;
    }
    DWORD holdMs = (argc > 2 ? _wtoi(argv[2]) : 30) * 1000;
    // The launcher shows its texts in the user's display language: so does the driver look.
    translation::SelectUserLanguage();
    const std::wstring mapPreview = translation::WideText("Map Preview");
    std::unique_ptr<TStandInPad> pad;
    if (GetEnvironmentVariableW(L"VELMORA_PAD", nullptr, 0) > 0) {
        pad = std::make_unique<TStandInPad>();
        pad->Connect();
    }
    PROCESS_INFORMATION process{};
    if (const DWORD error = StartProcess(argv[1], nullptr, process)) {
        std::fprintf(stderr, "cannot start the program (error %lu)\n", error);
        return 2;
    }
    HWND window = ProcessWindow::WaitVisible(process.dwProcessId, 20000);
    if (!window) {
        std::fprintf(stderr, "no window appeared\n");
        TerminateProcess(process.hProcess, 1);
        return 2;
    }
    if (pad) {
        pad->WaitReadings(3);
        wchar_t downs[8] = {};
        const int count =
            GetEnvironmentVariableW(L"VELMORA_PAD_DOWNS", downs, 8) > 0 ? _wtoi(downs) : 2;
        for (int i = 0; i < count; ++i)
            pad->Press(XINPUT_GAMEPAD_DPAD_DOWN);
    }
    Report("visible", window);
    HWND preview = nullptr;
    for (DWORD waited = 0; waited < holdMs; waited += 100) {
        if (Take(L"preview.flag")) {
            // Posted: the button's handler runs the preview's modal loop.
            if (pad) {
                for (int i = 0; i < 3; ++i)
                    pad->Press(XINPUT_GAMEPAD_DPAD_RIGHT);
                pad->Hold(XINPUT_GAMEPAD_A);
                pad->Hold(0);
            } else if (HWND button = ProcessWindow::FindChildByText(window, mapPreview)) {
                PostMessageW(button, BM_CLICK, 0, 0);
            }
            for (int i = 0; i < 100 && !preview; ++i, Sleep(50))
                if (HWND found = FindWindowW(nullptr, mapPreview.c_str());
                    found && IsWindowVisible(found))
                    preview = found;
            if (preview)
                Report("preview visible", preview);
            else
                std::printf("no preview window\n");
            std::fflush(stdout);
        }
        if (Take(L"close-preview.flag") && preview) {
            PostMessageW(preview, WM_CLOSE, 0, 0);
            std::printf("preview closed\n");
            std::fflush(stdout);
        }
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
