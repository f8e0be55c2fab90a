// DPI of windows: per-monitor where the system has it, looked up at run time so that the program
// still starts on systems without the newer functions.
#include "ui/Dpi.h"
#include "ui/Form.h"
#include "ui/win32/Win32Peer.h"

namespace ui::win32 {

namespace {

template <class F> F UserFunction(const char* name) {
    static HMODULE user32 = GetModuleHandleW(L"user32.dll");
    return user32 ? reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                  : nullptr;
}

} // namespace

int WindowDpi(HWND hwnd) {
    if (int forced = TForm::ForcedDpi())
        return forced;
    using TGetDpiForWindow = UINT(WINAPI*)(HWND);
    static auto getDpiForWindow = UserFunction<TGetDpiForWindow>("GetDpiForWindow");
    if (getDpiForWindow && hwnd)
        if (UINT dpi = getDpiForWindow(hwnd))
            return int(dpi);
    const int dpi = GetDeviceCaps(TWindowDC(nullptr).Get(), LOGPIXELSY);
    return dpi > 0 ? dpi : cDesignDpi;
}

SIZE WindowSizeForClient(int width, int height, DWORD style, DWORD exStyle, int dpi) {
    RECT rect{0, 0, width, height};
    using TAdjustForDpi = BOOL(WINAPI*)(LPRECT, DWORD, BOOL, DWORD, UINT);
    static auto adjustForDpi = UserFunction<TAdjustForDpi>("AdjustWindowRectExForDpi");
    if (!adjustForDpi || !adjustForDpi(&rect, style, FALSE, exStyle, UINT(dpi)))
        AdjustWindowRectEx(&rect, style, FALSE, exStyle);
    return {rect.right - rect.left, rect.bottom - rect.top};
}

void EnablePerMonitorDpiAwareness() {
    using TSetContext = BOOL(WINAPI*)(HANDLE);
    static auto setContext = UserFunction<TSetContext>("SetProcessDpiAwarenessContext");
    // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2; fails harmlessly when the manifest set it.
    if (setContext)
        setContext(reinterpret_cast<HANDLE>(intptr_t(-4)));
}

} // namespace ui::win32
