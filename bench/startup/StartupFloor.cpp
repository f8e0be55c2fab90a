// The floor of the start-up benchmark: the launcher's start-up job written by hand with the most
// direct Win32 calls. It loads the same core library by absolute path and binds its twelve
// exports, initialises the core, reads the same settings, lists the primary display's modes,
// and shows a window with the same controls (classes, styles, places, stacking order, font and
// artwork), each made once at its final place with its final text, in the player's theme (the
// dark choice read from the registry on Windows 10 1809 and later, the title bar darkened before
// the window shows, dark grounds and light text), then runs a message loop until the window is
// closed. Nothing else: no widget layer (only its PNG decoder, for the same
// artwork the launcher decodes), no layout file, no second window.
// The launcher's start-up is measured against this program.

#include "ui/Bitmap32.h"
#include "ui/PngDecoder.h"

#include <windows.h>
// windows.h first: commctrl.h relies on its definitions.
#include <algorithm>
#include <commctrl.h>
#include <cstdint>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The core library's exports, bound by name (all __cdecl, as the library declares them).
struct TCore {
    int32_t(__cdecl* COR_Initialize)(int32_t);
    int32_t(__cdecl* COR_Uninitialize)();
    int32_t(__cdecl* INI_ReadInt)(const char*, const char*, int32_t);
    int32_t(__cdecl* INI_ReadBool)(const char*, const char*, int32_t);
    int32_t(__cdecl* INI_ReadString)(const char*, const char*, const char*, char*, int32_t);
    void* INI_WriteInt;
    void* INI_WriteBool;
    int32_t(__cdecl* MAP_RandomSeed)();
    void* MAP_UseSeed;
    void* MAP_LoadParameters;
    void* MAP_GetWaypointArrayElements;
    void* MAP_GenerateMap;
};

const char* const cExports[] = {"COR_Initialize",
                                "COR_Uninitialize",
                                "INI_ReadInt",
                                "INI_ReadBool",
                                "INI_ReadString",
                                "INI_WriteInt",
                                "INI_WriteBool",
                                "MAP_RandomSeed",
                                "MAP_UseSeed",
                                "MAP_LoadParameters",
                                "MAP_GetWaypointArrayElements",
                                "MAP_GenerateMap"};
static_assert(sizeof(TCore) == sizeof(cExports) / sizeof(cExports[0]) * sizeof(void*));

TCore gCore;
HBITMAP gArtwork = nullptr;
HBRUSH gDarkBrush = nullptr; // the window's ground in the dark theme, null in the light one
wchar_t gDecimalSeparator = L'.';

using TMode = std::tuple<int, int, int>; // width, height, bits

// The artwork is a PNG resource, decoded by the launcher's own decoder (the launcher does the
// same) into a 32-bit bitmap.
HBITMAP LoadArtwork(HINSTANCE instance) {
    HRSRC found = FindResourceW(instance, L"MAINARTWORK", RT_RCDATA);
    const void* bytes = LockResource(LoadResource(instance, found));
    ui::TBitmap32 picture;
    if (!bytes || !ui::DecodePng(static_cast<const uint8_t*>(bytes),
                                 SizeofResource(instance, found), picture))
        return nullptr;
    BITMAPINFO format{};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = picture.Width;
    format.bmiHeader.biHeight = -picture.Height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    void* pixels = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &format, DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (bitmap)
        std::copy(picture.Pixels.begin(), picture.Pixels.end(), static_cast<uint32_t*>(pixels));
    return bitmap;
}

std::wstring ReadText(const char* section, const char* key) {
    char buffer[256] = {};
    gCore.INI_ReadString(section, key, "", buffer, int32_t(sizeof buffer));
    buffer[sizeof buffer - 1] = '\0';
    const int length = int(strlen(buffer));
    std::wstring text(size_t(MultiByteToWideChar(CP_ACP, 0, buffer, length, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, buffer, length, text.data(), int(text.size()));
    return text;
}

// The primary display's modes, without duplicates, in numeric order.
std::vector<TMode> PrimaryDisplayModes() {
    DISPLAY_DEVICEW device{};
    device.cb = sizeof device;
    const wchar_t* name = nullptr;
    for (DWORD i = 0; EnumDisplayDevicesW(nullptr, i, &device, 0); ++i)
        if (device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE) {
            name = device.DeviceName;
            break;
        }
    std::vector<TMode> modes;
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    for (DWORD i = 0; EnumDisplaySettingsW(name, i, &mode); ++i)
        if (mode.dmPelsWidth != 0 && mode.dmPelsHeight != 0)
            modes.emplace_back(int(mode.dmPelsWidth), int(mode.dmPelsHeight),
                               int(mode.dmBitsPerPel));
    std::sort(modes.begin(), modes.end());
    modes.erase(std::unique(modes.begin(), modes.end()), modes.end());
    if (modes.empty())
        for (auto [w, h] :
             {std::pair{640, 480}, {800, 600}, {1024, 768}, {1280, 800}, {1366, 768}, {1920, 1080}})
            for (int bits : {16, 24, 32})
                modes.emplace_back(w, h, bits);
    return modes;
}

std::wstring Decimal(int value) {
    wchar_t text[16];
    _itow_s(value, text, 10);
    return text;
}

// The player chose dark apps on a Windows that has the choice, and high contrast is off.
bool DarkAppsChosen() {
    using TRtlGetVersion = LONG(WINAPI*)(OSVERSIONINFOW*);
    const auto rtlGetVersion = reinterpret_cast<TRtlGetVersion>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    OSVERSIONINFOW version{};
    version.dwOSVersionInfoSize = sizeof version;
    if (!rtlGetVersion || rtlGetVersion(&version) != 0 ||
        std::tie(version.dwMajorVersion, version.dwMinorVersion, version.dwBuildNumber) <
            std::make_tuple(10ul, 0ul, 17763ul))
        return false;
    HIGHCONTRASTW contrast{};
    contrast.cbSize = sizeof contrast;
    if (SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
        (contrast.dwFlags & HCF_HIGHCONTRASTON))
        return false;
    DWORD light = 1, size = sizeof light;
    RegGetValueW(HKEY_CURRENT_USER,
                 L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
                 L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    return light == 0;
}

// The title bar dark: attribute 20 (19 before Windows 10 2004), through the desktop window
// manager's library.
void DarkenTitleBar(HWND window) {
    using TSetAttribute = HRESULT(WINAPI*)(HWND, DWORD, LPCVOID, DWORD);
    HMODULE dwm = LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    const auto setAttribute = dwm ? reinterpret_cast<TSetAttribute>(reinterpret_cast<void*>(
                                        GetProcAddress(dwm, "DwmSetWindowAttribute")))
                                  : nullptr;
    const BOOL dark = TRUE;
    if (setAttribute && FAILED(setAttribute(window, 20, &dark, sizeof dark)))
        setAttribute(window, 19, &dark, sizeof dark);
}

int CALLBACK MarkFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

// Segoe UI when installed, else the system's message font; 12 pixels at 96 DPI.
HFONT CreateUiFont(HDC screen, int dpi) {
    LOGFONTW wanted{};
    wanted.lfCharSet = DEFAULT_CHARSET;
    lstrcpyW(wanted.lfFaceName, L"Segoe UI");
    bool found = false;
    EnumFontFamiliesExW(screen, &wanted, MarkFound, reinterpret_cast<LPARAM>(&found), 0);
    const wchar_t* face = L"Segoe UI";
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    if (!found && SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
        face = metrics.lfMessageFont.lfFaceName;
    return CreateFontW(MulDiv(-12, dpi, 96), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                       DEFAULT_PITCH | FF_DONTCARE, face);
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT: {
        HDC dc = reinterpret_cast<HDC>(wParam);
        if (gDarkBrush) {
            SetBkColor(dc, RGB(0x20, 0x20, 0x20));
            SetTextColor(dc, RGB(0xFF, 0xFF, 0xFF));
            return reinterpret_cast<LRESULT>(gDarkBrush);
        }
        if (message == WM_CTLCOLOREDIT)
            return DefWindowProcW(window, message, wParam, lParam);
        SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcW(window, message, wParam, lParam);
    }
}

// The artwork, stretched to the picture's size at the window's DPI.
LRESULT CALLBACK PictureProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND)
        return 1;
    if (message != WM_PAINT)
        return DefWindowProcW(window, message, wParam, lParam);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    RECT client;
    GetClientRect(window, &client);
    BITMAP info{};
    GetObjectW(gArtwork, sizeof info, &info);
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ old = SelectObject(source, gArtwork);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr);
    StretchBlt(dc, 0, 0, client.right, client.bottom, source, 0, 0, info.bmWidth, info.bmHeight,
               SRCCOPY);
    SelectObject(source, old);
    DeleteDC(source);
    EndPaint(window, &paint);
    return 0;
}

// Spin fields take digits, signs, the user's decimal separator and editing keys.
LRESULT CALLBACK SpinFieldProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                               DWORD_PTR) {
    if (message == WM_CHAR) {
        const wchar_t c = wchar_t(wParam);
        const bool accepted = (c >= L'0' && c <= L'9') || c == L'+' || c == L'-' ||
                              c == gDecimalSeparator || (c < 32 && c != L'\r');
        if (!accepted) {
            if (c != L'\r')
                MessageBeep(MB_OK);
            return 0;
        }
    }
    return DefSubclassProc(edit, message, wParam, lParam);
}

// Makes the main window's children in the launcher's stacking order: the tab order, each label
// just before the field it names, the picture last.
class TChildren {
public:
    TChildren(HWND parent, HFONT font, HDC measure, int dpi)
        : parent_(parent), font_(font), measure_(measure), dpi_(dpi) {}

    int Scale(int v) const { return MulDiv(v, dpi_, 96); }

    HWND Make(const wchar_t* className, DWORD style, DWORD exStyle, const wchar_t* text, int x,
              int y, int width, int height) const {
        HWND child = CreateWindowExW(
            exStyle, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent_,
            reinterpret_cast<HMENU>(intptr_t(nextId_++)), GetModuleHandleW(nullptr), nullptr);
        SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
        return child;
    }

    // A label as wide and high as its text.
    void Label(const wchar_t* text, int left, int top) const {
        SIZE size{};
        GetTextExtentPoint32W(measure_, text, lstrlenW(text), &size);
        Make(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, text, Scale(left), Scale(top), size.cx, size.cy);
    }

    void CheckBox(const wchar_t* text, bool checked, int left, int top, int width,
                  int height) const {
        HWND box = Make(L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0, text, Scale(left), Scale(top),
                        Scale(width), Scale(height));
        if (checked)
            SendMessageW(box, BM_SETCHECK, BST_CHECKED, 0);
    }

    void Button(const wchar_t* text, int left, int top, int width, int height) const {
        Make(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, text, Scale(left), Scale(top), Scale(width),
             Scale(height));
    }

    // An edit field with up-down arrows beside it, 65 x 24 design pixels.
    void SpinField(int value, int left, int top) const {
        const int x = Scale(left), y = Scale(top), width = Scale(65), height = Scale(24);
        const int arrows = std::min(Scale(15), width);
        HWND edit = Make(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE,
                         Decimal(value).c_str(), x, y, width - arrows, height);
        HWND upDown =
            Make(UPDOWN_CLASSW, UDS_NOTHOUSANDS, 0, L"", x + width - arrows, y, arrows, height);
        // An up-down control may size itself to its own default width when it is made.
        RECT made{};
        GetClientRect(upDown, &made);
        if (made.right != arrows || made.bottom != height)
            SetWindowPos(upDown, nullptr, 0, 0, arrows, height,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(Scale(1), Scale(1)));
        SendMessageW(upDown, UDM_SETRANGE32, WPARAM(-1000000), LPARAM(1000000));
        SendMessageW(upDown, UDM_SETPOS32, 0, 0);
        SetWindowSubclass(edit, SpinFieldProc, 1, 0);
    }

    void ModeList(const std::vector<TMode>& modes, int selected, int left, int top) const {
        // A combo box keeps as its list's height what its window has beyond its text's height
        // in its font: the list's 240 pixels are given once the font is set.
        HWND list = Make(L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, L"",
                         Scale(left), Scale(top), Scale(145), Scale(23));
        SetWindowPos(list, nullptr, 0, 0, Scale(145), Scale(23) + Scale(240),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        for (const auto& [w, h, bits] : modes) {
            const std::wstring text = Decimal(w) + L"x" + Decimal(h) + L"x" + Decimal(bits);
            SendMessageW(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str()));
        }
        SendMessageW(list, CB_SETCURSEL, WPARAM(selected), 0);
    }

    void Picture(int left, int top, int width, int height) const {
        Make(L"StartupFloorPicture", 0, 0, L"", Scale(left), Scale(top), Scale(width),
             Scale(height));
    }

private:
    HWND parent_;
    HFONT font_;
    HDC measure_;
    int dpi_;
    mutable int nextId_ = 1000;
};

void Fail(const wchar_t* message) {
    MessageBoxW(nullptr, message, L"VelmoraLauncher", MB_ICONERROR | MB_OK);
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
    // The core library beside the program, by absolute path, as the launcher loads it.
    wchar_t path[MAX_PATH + 32];
    DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    while (length > 0 && path[length - 1] != L'\\')
        --length;
    path[length] = L'\0';
    const std::wstring folder = path;
    HMODULE library =
        LoadLibraryExW((folder + L"ext\\VelmoraDLL.dll").c_str(), nullptr,
                       LOAD_LIBRARY_SEARCH_APPLICATION_DIR | LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR |
                           LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!library) {
        Fail(L"The core library could not be loaded.");
        return 1;
    }
    auto** slot = reinterpret_cast<void**>(&gCore);
    for (const char* name : cExports) {
        *slot = reinterpret_cast<void*>(GetProcAddress(library, name));
        if (!*slot++) {
            Fail(L"The core library lacks an export.");
            return 1;
        }
    }

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
    InitCommonControlsEx(&controls);
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) > 1)
        gDecimalSeparator = separator[0];
    SetCurrentDirectoryW(folder.c_str());

    // Everything the window shows, read before it is made.
    const std::vector<TMode> modes = PrimaryDisplayModes();
    gCore.COR_Initialize(3);
    const std::wstring caption = ReadText("Product", "Title") + L" by " +
                                 ReadText("Product", "Author") + L", Version " +
                                 ReadText("Product", "Version");
    // The reads and their defaults by hand, like the rest of this window: the floor uses nothing
    // of the launcher's. Both start on an empty store in StartupFloorDrift, so a default here
    // that is not the launcher's shows as another text in a field and fails it.
    const TMode stored{gCore.INI_ReadInt("Game", "screenResW", 800),
                       gCore.INI_ReadInt("Game", "screenResH", 600),
                       gCore.INI_ReadInt("Game", "screenResB", 32)};
    const auto found = std::find(modes.begin(), modes.end(), stored);
    const int selected = found == modes.end() ? 0 : int(found - modes.begin());
    const bool vsync = gCore.INI_ReadBool("Game", "screenVSync", 0) == 1;
    const bool fullscreen = gCore.INI_ReadBool("Game", "fullscreen", 0) == 1;
    const int enemies = gCore.INI_ReadInt("Game", "cMaxEnemies", 50);
    const int trees = gCore.INI_ReadInt("Game", "cMaxTrees", 1200);
    const int mapSizeX = gCore.INI_ReadInt("Game", "cMapSizeX", 10000);
    const int mapSizeZ = gCore.INI_ReadInt("Game", "cMapSizeZ", 10000);
    gCore.INI_ReadInt("Game", "cTreeRadius", 100);
    const bool invertMouse = gCore.INI_ReadBool("Game", "invertMouse", 0) == 1;
    const int clockSpeed = gCore.INI_ReadInt("Game", "clockSecondsAdvance", 60);
    const int health = gCore.INI_ReadInt("Game", "maxHitsTillDeath", 50);
    gCore.MAP_RandomSeed();

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    if (DarkAppsChosen())
        gDarkBrush = CreateSolidBrush(RGB(0x20, 0x20, 0x20));
    windowClass.hbrBackground =
        gDarkBrush ? gDarkBrush : reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"StartupFloor";
    windowClass.hIcon = static_cast<HICON>(
        LoadImageW(instance, L"MAINICON", IMAGE_ICON, 0, 0, LR_DEFAULTSIZE | LR_SHARED));
    windowClass.hIconSm = static_cast<HICON>(LoadImageW(instance, L"MAINICON", IMAGE_ICON,
                                                        GetSystemMetrics(SM_CXSMICON),
                                                        GetSystemMetrics(SM_CYSMICON), LR_SHARED));
    RegisterClassExW(&windowClass);
    WNDCLASSEXW pictureClass = windowClass;
    pictureClass.lpfnWndProc = PictureProc;
    pictureClass.lpszClassName = L"StartupFloorPicture";
    pictureClass.hIcon = pictureClass.hIconSm = nullptr;
    pictureClass.hbrBackground = nullptr;
    RegisterClassExW(&pictureClass);
    gArtwork = LoadArtwork(instance);

    // The window at its final size, centred on the primary monitor's work area.
    const int dpi = int(GetDpiForSystem());
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_CONTROLPARENT;
    RECT frame{0, 0, MulDiv(559, dpi, 96), MulDiv(321, dpi, 96)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, UINT(dpi));
    const int width = frame.right - frame.left, height = frame.bottom - frame.top;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    const LONG left = std::max(
        work.left, std::min(work.left + (work.right - work.left - width) / 2, work.right - width));
    const LONG top = std::max(
        work.top, std::min(work.top + (work.bottom - work.top - height) / 2, work.bottom - height));
    HWND window = CreateWindowExW(exStyle, windowClass.lpszClassName, caption.c_str(), style, left,
                                  top, width, height, nullptr, nullptr, instance, nullptr);
    if (!window) {
        Fail(L"The window could not be made.");
        return 1;
    }

    if (gDarkBrush)
        DarkenTitleBar(window);

    HDC screen = GetDC(nullptr);
    HFONT font = CreateUiFont(screen, dpi);
    HGDIOBJ oldFont = SelectObject(screen, font);
    const TChildren make(window, font, screen, dpi);
    make.Label(L"Window/Screen Resolution:", 184, 16);
    make.ModeList(modes, selected, 184, 37);
    make.CheckBox(L"VSync", vsync, 350, 16, 66, 17);
    make.CheckBox(L"Fullscreen", fullscreen, 350, 39, 83, 17);
    make.Label(L"Enemies:", 184, 83);
    make.SpinField(enemies, 184, 104);
    make.Label(L"Clock speed:", 286, 83);
    make.SpinField(clockSpeed, 286, 104);
    make.Label(L"Health:", 386, 83);
    make.SpinField(health, 386, 104);
    make.Label(L"Map width:", 184, 147);
    make.SpinField(mapSizeX, 184, 168);
    make.Label(L"Map height:", 286, 147);
    make.SpinField(mapSizeZ, 286, 168);
    make.Label(L"Trees:", 386, 147);
    make.SpinField(trees, 386, 168);
    make.Button(L"Map Preview", 464, 168, 85, 25);
    make.CheckBox(L"Invert mouse Y-axis", invertMouse, 184, 216, 137, 17);
    make.Button(L"Save and play game", 184, 270, 169, 38);
    make.Button(L"Reset to default", 440, 272, 109, 40);
    make.Picture(8, 8, 150, 300);
    SelectObject(screen, oldFont);
    ReleaseDC(nullptr, screen);

    ShowWindow(window, SW_SHOWDEFAULT);
    SetForegroundWindow(window);
    SetFocus(GetNextDlgTabItem(window, nullptr, FALSE));

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (IsDialogMessageW(window, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    gCore.COR_Uninitialize();
    DeleteObject(font);
    DeleteObject(gArtwork);
    if (gDarkBrush)
        DeleteObject(gDarkBrush);
    return 0;
}
