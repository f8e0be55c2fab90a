// The Win32 window system behind TApplication: the registration of our window classes, the message
// loop with dialog keyboard handling, the standard error box, message prompts and the program's
// resources.
#include "translation/Translation.h"
#include "ui/Application.h"
#include "ui/Bitmap32.h"
#include "ui/FormatSettings.h"
#include "ui/PngDecoder.h"
#include "ui/win32/FormPeer_win.h"
#include "ui/win32/PadInput_win.h"
#include "ui/win32/Win32Peer.h"

#include <commctrl.h>
#include <cstdlib>
#include <string>

namespace ui::win32 {

HINSTANCE Instance() {
    return GetModuleHandleW(nullptr);
}

std::wstring RegisterOwnClass(const wchar_t* name, WNDPROC procedure, HBRUSH background, HICON icon,
                              HICON smallIcon) {
    const std::wstring full = Application().Settings.WindowClassPrefix + name;
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = procedure;
    windowClass.hInstance = Instance();
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = background;
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    windowClass.lpszClassName = full.c_str();
    RegisterClassExW(&windowClass);
    return full;
}

std::optional<int> MessageLoop(const bool& running) {
    MSG message;
    while (running) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0)
            return int(message.wParam);
        if (got < 0)
            break;
        NoticeUserInput(message);
        // Tab, Shift+Tab, arrows and Enter work in every window as in a dialog.
        HWND root = GetAncestor(message.hwnd, GA_ROOT);
        if (root && IsDialogMessageW(root, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return std::nullopt;
}

namespace {

// The first character of the user's decimal separator, or '.' when the locale cannot be read.
wchar_t UserDecimalSeparator() {
    wchar_t separator[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separator, 8) > 1)
        return separator[0];
    return L'.';
}

UINT PromptIcon(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::Information:
        return MB_ICONINFORMATION;
    case TMsgDlgType::Warning:
        return MB_ICONWARNING;
    case TMsgDlgType::Error:
        return MB_ICONERROR;
    case TMsgDlgType::Confirmation:
        return MB_ICONQUESTION;
    }
    return 0;
}

// The standard title of a prompt of that type.
std::wstring PromptTitle(TMsgDlgType type) {
    switch (type) {
    case TMsgDlgType::Information:
        // Translators: Title of an information message box.
        return translation::WideText("Information");
    case TMsgDlgType::Warning:
        // Translators: Title of a warning message box.
        return translation::WideText("Warning");
    case TMsgDlgType::Error:
        // Translators: Title of an error message box.
        return translation::WideText("Error");
    case TMsgDlgType::Confirmation:
        // Translators: Title of a confirmation message box.
        return translation::WideText("Confirm");
    }
    return {};
}

// The window a form's window belongs to: the main window's, for every other form.
HWND OwnerOf(const TForm& form) {
    TForm* main = Application().MainForm();
    if (main && main != &form)
        if (auto* mainPeer = dynamic_cast<TFormPeerWin*>(main->Peer()))
            return mainPeer->Handle();
    return nullptr;
}

class TWin32Backend : public TBackend {
public:
    TWin32Backend() {
        EnablePerMonitorDpiAwareness();
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_UPDOWN_CLASS};
        InitCommonControlsEx(&controls);
        // Spin fields accept the separator the user types numbers with.
        FormatSettings().DecimalSeparator = UserDecimalSeparator();
    }

    std::unique_ptr<TFormPeer> CreateFormPeer(TForm& form) override {
        return std::make_unique<TFormPeerWin>(form, OwnerOf(form));
    }

    int NewWindowDpi(const TForm& form) override { return WindowDpi(OwnerOf(form)); }

    int RunMessageLoop() override {
        static const bool always = true; // the main loop ends by WM_QUIT only
        return MessageLoop(always).value_or(0);
    }

    void Quit() override { PostQuitMessage(0); }

    void ShowError(const std::wstring& text, const std::wstring& title) override {
        MessageBoxW(ActiveOwner(), text.c_str(), title.c_str(), MB_ICONERROR | MB_OK);
    }

    TModalResult Prompt(const std::wstring& text, TMsgDlgType type, unsigned buttons,
                        TModalResult defaultButton) override {
        UINT flags = PromptIcon(type);
        const bool yes = buttons & mbYes, no = buttons & mbNo, cancel = buttons & mbCancel;
        if (yes && no && cancel)
            flags |= MB_YESNOCANCEL;
        else if (yes && no)
            flags |= MB_YESNO;
        else if (cancel)
            flags |= MB_OKCANCEL;
        else
            flags |= MB_OK;
        // The default is counted among the buttons shown, left to right.
        const bool okShown = (flags & 0xF) == MB_OK || (flags & 0xF) == MB_OKCANCEL;
        int position = 0;
        if (defaultButton == TModalResult::No)
            position = 1;
        else if (defaultButton == TModalResult::Cancel)
            position = okShown ? 1 : (yes && no ? 2 : 0);
        flags |= position == 1 ? MB_DEFBUTTON2 : position == 2 ? MB_DEFBUTTON3 : MB_DEFBUTTON1;
        switch (MessageBoxW(ActiveOwner(), text.c_str(), PromptTitle(type).c_str(), flags)) {
        case IDYES:
            return TModalResult::Yes;
        case IDNO:
            return TModalResult::No;
        case IDOK:
            return TModalResult::Ok;
        default:
            return TModalResult::Cancel; // closing the prompt counts as Cancel
        }
    }

    void Beep() override { MessageBeep(MB_OK); }

    std::pair<int, int> ScreenSize() override {
        return {GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    }

    // The artwork is a PNG among the program's raw data resources.
    bool LoadArtwork(std::string_view name, TBitmap32& picture) override {
        const std::wstring resource(name.begin(), name.end());
        HRSRC found = FindResourceW(Instance(), resource.c_str(), RT_RCDATA);
        HGLOBAL loaded = found ? LoadResource(Instance(), found) : nullptr;
        const void* bytes = loaded ? LockResource(loaded) : nullptr;
        return bytes && DecodePng(static_cast<const uint8_t*>(bytes),
                                  SizeofResource(Instance(), found), picture);
    }

private:
    // Boxes are modal to the window the user is in.
    static HWND ActiveOwner() {
        HWND active = GetActiveWindow();
        return active && IsWindowVisible(active) ? active : nullptr;
    }
};

} // namespace

} // namespace ui::win32

namespace ui {

std::unique_ptr<TBackend> CreateNativeBackend() {
    return std::make_unique<win32::TWin32Backend>();
}

} // namespace ui
