// The start-up floor (bench/startup/StartupFloor.cpp) builds the launcher's main window by hand
// in plain Win32, and the start-up benchmark compares the two. A control added to the launcher
// and not to the floor would shift that ratio without any failure: here both programs start on
// the same store and their main windows must hold the same controls, with the same class, text,
// place, visibility and tab stop, in the same order. The floor is this build's own, or the one
// VELMORA_STARTUP_FLOOR names for a build that makes none (the clang build compares its launcher
// with the GCC build's floor).
#include "tests/support/ProcessWindow.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/RequiredBuild.h"
#include "tests/support/ScratchFolder.h"
#include "tests/support/StartProcess.h"

#include <cwctype>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include <windows.h>
// windows.h first: commctrl.h relies on its definitions.
#include <commctrl.h>

namespace {

namespace fs = std::filesystem;

// Whether the window class is the system's (or the common controls'): this process, which
// registers no class of its own, knows it too.
bool SystemClass(const wchar_t* name) {
    static const bool commonControls = [] {
        const INITCOMMONCONTROLSEX all{sizeof(INITCOMMONCONTROLSEX), ICC_WIN95_CLASSES};
        return InitCommonControlsEx(&all) != 0;
    }();
    WNDCLASSEXW info{};
    info.cbSize = sizeof info;
    return commonControls && GetClassInfoExW(nullptr, name, &info) != 0;
}

// One control as the player sees it; places in the main window's client coordinates.
std::wstring Describe(HWND main, HWND control) {
    wchar_t className[64] = {};
    GetClassNameW(control, className, 64);
    std::wstring kind = className;
    for (wchar_t& c : kind)
        c = wchar_t(std::towlower(c));
    // A class the program registers itself (the picture's) has a name of each program's own.
    if (!SystemClass(className))
        kind = L"(own class)";
    RECT r{};
    GetWindowRect(control, &r);
    MapWindowPoints(nullptr, main, reinterpret_cast<POINT*>(&r), 2);
    const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
    return kind + L" \"" + ProcessWindow::ControlText(control) + L"\" " + std::to_wstring(r.left) +
           L"," + std::to_wstring(r.top) + L" " + std::to_wstring(r.right - r.left) + L"x" +
           std::to_wstring(r.bottom - r.top) + ((style & WS_VISIBLE) ? L" visible" : L" hidden") +
           ((style & WS_TABSTOP) ? L" tabstop" : L"");
}

// Starts the program from its own folder (the core library beside it in ext\), waits for its
// main window, describes it and its controls, and closes it as a user does.
std::vector<std::wstring> MainWindowOf(const fs::path& program) {
    PROCESS_INFORMATION process{};
    if (const DWORD error = StartProcess(program, program.parent_path().c_str(), process)) {
        ADD_FAILURE() << "cannot start " << program << ": error " << error;
        return {};
    }
    std::vector<std::wstring> seen;
    if (HWND main = ProcessWindow::WaitVisible(process.dwProcessId, 60000)) {
        RECT client{};
        GetClientRect(main, &client);
        seen.push_back(L"window \"" + ProcessWindow::Text(main) + L"\" " +
                       std::to_wstring(client.right) + L"x" + std::to_wstring(client.bottom));
        ProcessWindow::ForEachChild(main, [&](HWND control) {
            seen.push_back(Describe(main, control));
            return true;
        });
        PostMessageW(main, WM_CLOSE, 0, 0);
    } else {
        ADD_FAILURE() << program << " showed no window";
    }
    if (WaitForSingleObject(process.hProcess, 30000) != WAIT_OBJECT_0)
        TerminateProcess(process.hProcess, 99);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return seen;
}

TEST(StartupFloorDrift, FloorMakesTheLaunchersMainWindow) {
    const fs::path floorProgram = VELMORA_STARTUP_FLOOR;
    if (floorProgram.empty()) {
        ReportMissingBuild("no start-up floor: this build makes no StartupFloor (VELMORA_BENCH is "
                           "off) and VELMORA_STARTUP_FLOOR names none; configure this build with "
                           "-DVELMORA_STARTUP_FLOOR=<a build of the same bitness>/bin/"
                           "StartupFloor.exe, as the windows-x64-clang preset names the "
                           "windows-x64 preset's");
        return;
    }
    if (!RequiredBuildIsThere(floorProgram, "StartupFloor"))
        return;
    const fs::path bin = ProgramFolder();
    const TScratchFolder scratch("velmora-floor-drift");
    const fs::path store = scratch.path / "Velmora.ini";
    SetEnvironmentVariableW(L"VELMORA_STORE", store.c_str());
    const std::vector<std::wstring> launcher = MainWindowOf(bin / "VelmoraLauncher.exe");
    const std::vector<std::wstring> floor = MainWindowOf(floorProgram);
    SetEnvironmentVariableW(L"VELMORA_STORE", nullptr);
    ASSERT_GT(launcher.size(), 13u) << "the launcher's main window was not read";
    std::wstring launcherText, floorText;
    for (const std::wstring& line : launcher)
        launcherText += line + L"\n";
    for (const std::wstring& line : floor)
        floorText += line + L"\n";
    EXPECT_EQ(floorText, launcherText)
        << "the floor no longer makes the launcher's main window: change "
           "bench/startup/StartupFloor.cpp with the launcher's window";
}

} // namespace
