#pragma once

// Finding and closing the windows of another process, for the end-to-end tests and the
// launcher driver (Windows only).

#include <string>
#include <windows.h>

namespace ProcessWindow {

namespace Detail {
template <typename F> BOOL CALLBACK Visit(HWND hwnd, LPARAM visitor) {
    return (*reinterpret_cast<F*>(visitor))(hwnd) ? TRUE : FALSE;
}
} // namespace Detail

// Calls visit(hwnd) for every top-level window until it returns false. (A callback of its own
// rather than a lambda: Win32 callbacks are stdcall in 32-bit programs.)
template <typename F> void ForEachTopLevel(F visit) {
    EnumWindows(&Detail::Visit<F>, reinterpret_cast<LPARAM>(&visit));
}

// Calls visit(hwnd) for every child window at any depth, in stacking order, until it returns
// false.
template <typename F> void ForEachChild(HWND parent, F visit) {
    EnumChildWindows(parent, &Detail::Visit<F>, reinterpret_cast<LPARAM>(&visit));
}

// The first visible top-level window of the process, or null.
inline HWND FindVisible(DWORD processId, const wchar_t* className = nullptr) {
    HWND found = nullptr;
    ForEachTopLevel([&](HWND hwnd) {
        DWORD pid = 0;
        GetWindowThreadProcessId(hwnd, &pid);
        if (pid != processId || !IsWindowVisible(hwnd))
            return true;
        if (className) {
            wchar_t name[64] = {};
            GetClassNameW(hwnd, name, 64);
            if (std::wstring(name) != className)
                return true;
        }
        found = hwnd;
        return false;
    });
    return found;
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

inline std::wstring ClassName(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return name;
}

inline std::wstring Text(HWND hwnd) {
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return text;
}

// What a control of another process holds (an edit's text, a drop-down list's selection):
// GetWindowTextW reads only the title a window of another process was created with.
inline std::wstring ControlText(HWND hwnd) {
    wchar_t text[512] = {};
    DWORD_PTR copied = 0;
    SendMessageTimeoutW(hwnd, WM_GETTEXT, 512, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG,
                        10000, &copied);
    return text;
}

// A child window (at any depth) with the given text.
inline HWND FindChildByText(HWND parent, const std::wstring& text) {
    HWND found = nullptr;
    ForEachChild(parent, [&](HWND hwnd) {
        if (Text(hwnd) != text)
            return true;
        found = hwnd;
        return false;
    });
    return found;
}

} // namespace ProcessWindow
