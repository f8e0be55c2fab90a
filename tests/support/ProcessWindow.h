#pragma once

// Finding and closing the windows of another process, for the end-to-end tests and the
// launcher driver (Windows only).

#include <string>
#include <windows.h>

namespace ProcessWindow {

// The first visible top-level window of the process, or null.
inline HWND FindVisible(DWORD processId, const wchar_t* className = nullptr) {
    struct Search {
        DWORD pid;
        const wchar_t* className;
        HWND found;
    } search{processId, className, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            DWORD pid = 0;
            GetWindowThreadProcessId(hwnd, &pid);
            if (pid != s->pid || !IsWindowVisible(hwnd))
                return TRUE;
            if (s->className) {
                wchar_t name[64] = {};
                GetClassNameW(hwnd, name, 64);
                if (std::wstring(name) != s->className)
                    return TRUE;
            }
            s->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// Polls until the process shows a visible top-level window (of the class, if given).
inline HWND WaitVisible(DWORD processId, DWORD timeoutMs, const wchar_t* className = nullptr) {
    for (DWORD waited = 0; waited < timeoutMs; waited += 50) {
        if (HWND hwnd = FindVisible(processId, className))
            return hwnd;
        Sleep(50);
    }
    return nullptr;
}

inline std::wstring Text(HWND hwnd) {
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return text;
}

// A child window (at any depth) with the given text.
inline HWND FindChildByText(HWND parent, const std::wstring& text) {
    struct Search {
        const std::wstring* text;
        HWND found;
    } search{&text, nullptr};
    EnumChildWindows(
        parent,
        [](HWND hwnd, LPARAM param) -> BOOL {
            auto* s = reinterpret_cast<Search*>(param);
            if (Text(hwnd) == *s->text) {
                s->found = hwnd;
                return FALSE;
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

} // namespace ProcessWindow
