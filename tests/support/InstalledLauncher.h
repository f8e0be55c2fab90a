#pragma once

// The launcher as a player has it, for the end-to-end tests (Windows only): an installed folder
// with the program, its core library and the stand-in game, the program started as a process,
// and what a test reads of its windows and its store.

#include "tests/support/GameSettings.h"
#include "tests/support/ProcessWindow.h"
#include "tests/support/ProgramFolder.h"
#include "tests/support/StartProcess.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>
#include <windows.h>

// A 32-bit program under emulation takes seconds to start; a busy machine more.
constexpr DWORD cStartMs = 60000;

// Where the program under test comes from: the folder VELMORA_RELEASE_FILES names (the release
// package unpacked: the 32-bit program and library exactly as players get them), else this
// build's own bin folder.
inline std::filesystem::path ProgramFiles() {
    wchar_t folder[MAX_PATH] = {};
    if (GetEnvironmentVariableW(L"VELMORA_RELEASE_FILES", folder, MAX_PATH) > 0)
        return std::filesystem::absolute(
            folder); // under Wine, "/work/..." from ctest becomes "Z:\\work\\..."
    return ProgramFolder();
}

// Which core library the player's folder holds.
enum class TCore {
    Release,   // the stand-in library that ships with the program
    None,      // none at all
    Dependent, // a library that imports GameRuntime.dll, with that DLL beside the program
    DependentWithoutItsImport, // the same library, its import nowhere beside the program
};

// A player's folder: the launcher, ext\VelmoraDLL.dll and (optionally) the game beside it.
struct TInstall {
    std::filesystem::path folder;
    std::filesystem::path store;
    std::filesystem::path trace;

    explicit TInstall(TCore core = TCore::Release, bool withGame = true) {
        folder = std::filesystem::temp_directory_path() /
                 ("velmora-e2e-" + std::to_string(GetCurrentProcessId()) + "-" +
                  std::to_string(GetTickCount64()));
        std::filesystem::create_directories(folder / "ext");
        std::filesystem::copy_file(ProgramFiles() / "VelmoraLauncher.exe",
                                   folder / "VelmoraLauncher.exe");
        const std::filesystem::path library = folder / "ext" / "VelmoraDLL.dll";
        switch (core) {
        case TCore::Release:
            std::filesystem::copy_file(ProgramFiles() / "ext" / "VelmoraDLL.dll", library);
            break;
        case TCore::None:
            break;
        case TCore::Dependent:
            std::filesystem::copy_file(ProgramFolder() / "GameRuntime.dll",
                                       folder / "GameRuntime.dll");
            [[fallthrough]];
        case TCore::DependentWithoutItsImport:
            std::filesystem::copy_file(
                ProgramFolder() / "testdata" / "dependent" / "VelmoraDLL.dll", library);
            break;
        }
        if (withGame)
            std::filesystem::copy_file(ProgramFolder() / "testdata" / "Velmora.exe",
                                       folder / "Velmora.exe");
        store = folder / "store.ini";
        trace = folder / "core-trace.txt";
        SetEnvironmentVariableW(L"VELMORA_STORE", store.c_str());
        SetEnvironmentVariableW(L"VELMORA_CORE_TRACE", trace.c_str());
    }
    ~TInstall() {
        SetEnvironmentVariableW(L"VELMORA_STORE", nullptr);
        SetEnvironmentVariableW(L"VELMORA_CORE_TRACE", nullptr);
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// The launcher process, started from a folder other than its own.
struct TLauncher {
    PROCESS_INFORMATION process{};

    explicit TLauncher(const TInstall& install, const std::filesystem::path& elsewhere =
                                                    std::filesystem::temp_directory_path()) {
        const std::filesystem::path program = install.folder / "VelmoraLauncher.exe";
        EXPECT_EQ(StartProcess(program, elsewhere.c_str(), process), DWORD(ERROR_SUCCESS))
            << "cannot start " << program;
    }
    ~TLauncher() {
        if (WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
            TerminateProcess(process.hProcess, 99);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    DWORD WaitExit(DWORD timeoutMs) {
        if (WaitForSingleObject(process.hProcess, timeoutMs) != WAIT_OBJECT_0)
            return STILL_ACTIVE;
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        return code;
    }
};

inline std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

inline bool WaitForFile(const std::filesystem::path& path, DWORD timeoutMs) {
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        if (std::filesystem::exists(path) && std::filesystem::file_size(path) > 0)
            return true;
        Sleep(50);
    }
    return false;
}

inline int StoredInt(const std::filesystem::path& store, const wchar_t* section,
                     const wchar_t* key) {
    return static_cast<int>(GetPrivateProfileIntW(section, key, -999999, store.c_str()));
}

inline int StoredInt(const std::filesystem::path& store, const TGameSetting& setting) {
    const std::string section = setting.section, key = setting.key; // ASCII
    return StoredInt(store, std::wstring(section.begin(), section.end()).c_str(),
                     std::wstring(key.begin(), key.end()).c_str());
}

// The texts of a window's children, one per line (an error box: its message and its button).
inline std::wstring ChildTexts(HWND window) {
    std::wstring texts;
    ProcessWindow::ForEachChild(window, [&](HWND child) {
        texts += ProcessWindow::Text(child) + L"\n";
        return true;
    });
    return texts;
}

// The children of a window with the given class, in stacking order.
inline std::vector<HWND> ChildrenOfClass(HWND window, const wchar_t* className) {
    std::vector<HWND> found;
    ProcessWindow::ForEachChild(window, [&](HWND child) {
        wchar_t name[64] = {};
        GetClassNameW(child, name, 64);
        if (_wcsicmp(name, className) == 0)
            found.push_back(child);
        return true;
    });
    return found;
}

inline bool Checked(HWND window, const wchar_t* caption) {
    HWND box = ProcessWindow::FindChildByText(window, caption);
    EXPECT_NE(box, nullptr) << "no check box";
    return box && SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Input a player gives a control of the launcher, sent rather than posted: each returns once the
// launcher has handled it (a click's event, the change an edit reports, a list's new choice);
// false when it did not in time. A click that opens a window with a loop of its own (the map
// preview, a message box) is posted instead, or the test would wait for that window to close.
inline bool SendToLauncher(HWND control, UINT message, WPARAM wParam, LPARAM lParam) {
    DWORD_PTR result = 0;
    const LRESULT sent =
        SendMessageTimeoutW(control, message, wParam, lParam, SMTO_NORMAL, cStartMs, &result);
    return sent != 0;
}

inline bool Click(HWND button) {
    return SendToLauncher(button, BM_CLICK, 0, 0);
}

// An edit's whole text replaced, as a player's typing does: the edit reports the change.
inline bool Type(HWND edit, const std::wstring& text) {
    return SendToLauncher(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

inline bool PressKey(HWND control, WORD key) {
    return SendToLauncher(control, WM_KEYDOWN, key, 0);
}

// The launcher's map preview once it is visible, or null when it does not appear in time.
inline HWND WaitForPreview(const TLauncher& launcher) {
    for (DWORD waited = 0; waited < cStartMs; waited += 50) {
        HWND found = FindWindowW(nullptr, L"Map Preview");
        DWORD pid = 0;
        GetWindowThreadProcessId(found, &pid);
        if (found && pid == launcher.process.dwProcessId && IsWindowVisible(found))
            return found;
        Sleep(50);
    }
    return nullptr;
}

// The launcher's two windows once its main window is up and its "Map Preview" button has opened
// the preview; the test fails when either does not appear in time.
inline void OpenPreview(const TLauncher& launcher, HWND& window, HWND& preview) {
    window = ProcessWindow::WaitVisible(launcher.process.dwProcessId, cStartMs);
    ASSERT_NE(window, nullptr) << "the main window did not appear";
    PostMessageW(ProcessWindow::FindChildByText(window, L"Map Preview"), BM_CLICK, 0, 0);
    preview = WaitForPreview(launcher);
    ASSERT_NE(preview, nullptr) << "the map preview did not appear";
}

// The Direct3D 9 runtime made absent for the scope: its second file is moved aside in the system
// folder the launcher looks in (this program's bitness sees the same one), and put back after.
// Only in a Wine prefix of the test's own: nothing else may start the game meanwhile.
class TRuntimeMissing {
public:
    TRuntimeMissing() {
        wchar_t system[MAX_PATH] = {};
        GetSystemDirectoryW(system, MAX_PATH);
        file_ = std::filesystem::path(system) / "d3dx9_35.dll";
        aside_ = std::filesystem::path(system) / "d3dx9_35.dll.aside";
        std::error_code ignored;
        if (std::filesystem::exists(aside_)) // a run that ended without putting it back
            std::filesystem::rename(aside_, file_, ignored);
        std::filesystem::rename(file_, aside_, ignored);
    }
    ~TRuntimeMissing() {
        std::error_code ignored;
        std::filesystem::rename(aside_, file_, ignored);
    }
    TRuntimeMissing(const TRuntimeMissing&) = delete;
    TRuntimeMissing& operator=(const TRuntimeMissing&) = delete;
    bool Missing() const { return !std::filesystem::exists(file_); }

private:
    std::filesystem::path file_, aside_;
};

// A visible message box of the process (a dialog of the standard class), or null.
inline HWND WaitForMessageBox(DWORD processId, DWORD timeoutMs) {
    return ProcessWindow::WaitVisible(processId, timeoutMs, L"#32770");
}
