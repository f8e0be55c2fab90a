#include "ui/win32/Theme_win.h"

#include <algorithm>
#include <string>

namespace ui::win32 {

namespace {

TWindowsVersion SystemVersion() {
    // What Windows is, whatever compatibility it shows the program: GetVersionEx is shimmed.
    using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    static const auto rtlGetVersion = reinterpret_cast<TRtlGetVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW info{};
    info.dwOSVersionInfoSize = sizeof(info);
    if (!rtlGetVersion || rtlGetVersion(&info) != 0)
        return {};
    return {info.dwMajorVersion, info.dwMinorVersion, info.dwBuildNumber};
}

std::optional<uint32_t> SystemAppsUseLightTheme() {
    DWORD value = 0, size = sizeof(value);
    if (RegGetValueW(
            HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size) != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

bool SystemHighContrast() {
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof(contrast);
    return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof(contrast), &contrast, 0) &&
           (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

HRESULT SystemSetWindowAttribute(HWND hwnd, DWORD attribute, const void* value, DWORD size) {
    // The desktop window manager's library is loaded at the first dark title bar: a start in the
    // light theme loads nothing more. Called only on Windows 10, which has the search flag.
    using TSetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    static const auto setAttribute = [] {
        HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        return dwm ? reinterpret_cast<TSetAttribute>(
                         reinterpret_cast<void*>(GetProcAddress(dwm, "DwmSetWindowAttribute")))
                   : nullptr;
    }();
    return setAttribute ? setAttribute(hwnd, attribute, value, size) : E_NOTIMPL;
}

constexpr TColor FromColorRef(COLORREF color) {
    return RGBColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// The system's colours in the palette's six roles: what the controls show when Windows draws
// them itself.
TPalette SystemPalette() {
    return {FromColorRef(GetSysColor(COLOR_BTNFACE)),   FromColorRef(GetSysColor(COLOR_WINDOW)),
            FromColorRef(GetSysColor(COLOR_BTNTEXT)),   FromColorRef(GetSysColor(COLOR_GRAYTEXT)),
            FromColorRef(GetSysColor(COLOR_BTNSHADOW)), FromColorRef(GetSysColor(COLOR_HIGHLIGHT))};
}

struct TThemeState {
    TTheme Theme;
    bool Read = false;
    uint32_t TitleBarAttribute = 0; // 0: this Windows has no dark title bar
    // The dark palette's brushes, made at its first use; the system's colours have their own.
    TGdiObject<HBRUSH> DarkBackground, DarkSurface;
};

TThemeState& State() {
    static TThemeState state;
    return state;
}

} // namespace

bool RereadTheme() {
    TThemeState& state = State();
    TThemeFacts facts;
    facts.Version = gThemeSystem.Version();
    // The registry and high contrast only where the choice exists.
    if (AtLeast(facts.Version, cFirstDarkAppsVersion)) {
        facts.HighContrast = gThemeSystem.HighContrast();
        if (!facts.HighContrast)
            facts.AppsUseLightTheme = gThemeSystem.AppsUseLightTheme();
    }
    state.TitleBarAttribute = DarkTitleBarAttribute(facts.Version);
    TTheme theme;
    theme.Dark = WantsDarkTheme(facts);
    if (theme.Dark) {
        theme.Palette = cDarkPalette;
        if (!state.DarkBackground) {
            state.DarkBackground =
                TGdiObject<HBRUSH>(CreateSolidBrush(ColorRef(cDarkPalette.Background)));
            state.DarkSurface =
                TGdiObject<HBRUSH>(CreateSolidBrush(ColorRef(cDarkPalette.Surface)));
        }
        theme.Background = state.DarkBackground.Borrow();
        theme.Surface = state.DarkSurface.Borrow();
    } else {
        theme.Palette = SystemPalette();
        theme.Background = TBorrowed<HBRUSH>(GetSysColorBrush(COLOR_BTNFACE));
        theme.Surface = TBorrowed<HBRUSH>(GetSysColorBrush(COLOR_WINDOW));
    }
    const bool changed =
        !state.Read || theme.Dark != state.Theme.Dark || theme.Palette != state.Theme.Palette;
    state.Theme = theme;
    state.Read = true;
    return changed;
}

TThemeSystem gThemeSystem{SystemVersion, SystemAppsUseLightTheme, SystemHighContrast,
                          SystemSetWindowAttribute};

const TTheme& Theme() {
    if (!State().Read)
        RereadTheme();
    return State().Theme;
}

void ThemeTitleBar(HWND hwnd, bool justMade) {
    const bool dark = Theme().Dark;
    const uint32_t attribute = State().TitleBarAttribute;
    if (!attribute || (justMade && !dark))
        return;
    const BOOL value = dark ? TRUE : FALSE;
    gThemeSystem.SetWindowAttribute(hwnd, attribute, &value, sizeof(value));
}

void EraseWithBackground(HWND hwnd, HDC dc) {
    RECT client{};
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, Theme().Background.Get());
}

void FillSolid(HDC dc, const RECT& rect, TColor color) {
    const COLORREF before = SetDCBrushColor(dc, ColorRef(color));
    FillRect(dc, &rect, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    SetDCBrushColor(dc, before);
}

void FrameSolid(HDC dc, const RECT& rect, TColor color, int thickness) {
    const RECT& r = rect;
    const int t = thickness;
    FillSolid(dc, {r.left, r.top, r.right, r.top + t}, color);
    FillSolid(dc, {r.left, r.bottom - t, r.right, r.bottom}, color);
    FillSolid(dc, {r.left, r.top + t, r.left + t, r.bottom - t}, color);
    FillSolid(dc, {r.right - t, r.top + t, r.right, r.bottom - t}, color);
}

void FillArrow(HDC dc, const RECT& rect, bool up, int width, TColor color) {
    // Row by row, each two pixels narrower than the one before: crisp at every size, no pen.
    const int height = (width + 1) / 2;
    const int left = (rect.left + rect.right - width) / 2;
    const int top = (rect.top + rect.bottom - height) / 2;
    for (int row = 0; row < height; ++row) {
        const int inset = up ? height - 1 - row : row;
        FillSolid(dc, {left + inset, top + row, left + width - inset, top + row + 1}, color);
    }
}

RECT DrawWindowText(HWND hwnd, HDC dc, const RECT& rect, UINT align, TColor color) {
    std::wstring text(size_t(GetWindowTextLengthW(hwnd)) + 1, L'\0');
    text.resize(size_t(GetWindowTextW(hwnd, text.data(), int(text.size()))));
    UINT format = align | DT_SINGLELINE | DT_VCENTER;
    // An underlined access key only while the window shows them, as the system's controls do.
    if (SendMessageW(hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEACCEL)
        format |= DT_HIDEPREFIX;
    const auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    TSelectedObject selected(dc, font ? font : StockGuiFont().Get());
    RECT extent{};
    DrawTextW(dc, text.c_str(), int(text.size()), &extent, format | DT_CALCRECT);
    const int width = std::min<int>(extent.right, rect.right - rect.left);
    const int height = std::min<int>(extent.bottom, rect.bottom - rect.top);
    const int left = (align & DT_CENTER) ? (rect.left + rect.right - width) / 2 : rect.left;
    const int top = (rect.top + rect.bottom - height) / 2;
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF before = SetTextColor(dc, ColorRef(color));
    RECT bounds = rect;
    DrawTextW(dc, text.c_str(), int(text.size()), &bounds, format);
    SetTextColor(dc, before);
    SetBkMode(dc, mode);
    return {left, top, left + width, top + height};
}

void DrawFocusCue(HWND hwnd, HDC dc, const RECT& rect) {
    if (GetFocus() != hwnd || (SendMessageW(hwnd, WM_QUERYUISTATE, 0, 0) & UISF_HIDEFOCUS))
        return;
    // The rectangle inverts what is under its dots: black and white make that exact on any
    // ground.
    const COLORREF text = SetTextColor(dc, RGB(0, 0, 0));
    const COLORREF ground = SetBkColor(dc, RGB(255, 255, 255));
    DrawFocusRect(dc, &rect);
    SetBkColor(dc, ground);
    SetTextColor(dc, text);
}

} // namespace ui::win32
