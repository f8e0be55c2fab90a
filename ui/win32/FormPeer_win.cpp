#include "ui/win32/FormPeer_win.h"

#include "platform/SystemError.h"
#include "platform/Utf8.h"
#include "translation/Translation.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/win32/PadInput_win.h"
#include "ui/win32/Theme_win.h"

#include <algorithm>
#include <cwchar>
#include <optional>
#include <stdexcept>
#include <vector>

namespace ui::win32 {

namespace {

constexpr DWORD cFormStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
constexpr DWORD cFormExStyle = WS_EX_CONTROLPARENT;

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// With the program's icon, when it has one, on the title bar and the taskbar. The background is
// the theme's (HandleContainerMessage).
const wchar_t* FormClass() {
    static const std::wstring name =
        RegisterOwnClass(L"Form", FormProc, nullptr,
                         static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON, 0, 0,
                                                       LR_DEFAULTSIZE | LR_SHARED)),
                         static_cast<HICON>(LoadImageW(Instance(), L"MAINICON", IMAGE_ICON,
                                                       GetSystemMetrics(SM_CXSMICON),
                                                       GetSystemMetrics(SM_CYSMICON), LR_SHARED)));
    return name.c_str();
}

int CALLBACK MarkFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
    *reinterpret_cast<bool*>(found) = true;
    return 0;
}

bool FontFaceInstalled(const std::wstring& face, BYTE charSet = DEFAULT_CHARSET) {
    LOGFONTW wanted{};
    wanted.lfCharSet = charSet;
    face.copy(wanted.lfFaceName, LF_FACESIZE - 1);
    bool found = false;
    EnumFontFamiliesExW(TWindowDC(nullptr).Get(), &wanted, MarkFound,
                        reinterpret_cast<LPARAM>(&found), 0);
    return found;
}

// The face to use for a designed face: itself when installed, else the system's dialog font.
// Remembered per face (one or two in the program: a list, not a map).
std::wstring ResolveFace(const std::wstring& face) {
    static std::vector<std::pair<std::wstring, std::wstring>> resolved;
    for (const auto& [designed, used] : resolved)
        if (designed == face)
            return used;
    std::wstring result = face;
    if (!FontFaceInstalled(face)) {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof(metrics);
        if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
            result = metrics.lfMessageFont.lfFaceName;
    }
    resolved.emplace_back(face, result);
    return result;
}

// The face for a control designed in `designed`, in that language: the first of the language's
// own interface faces that is installed with its script, as Windows' own interface picks
// them; else the designed face resolved as above, which the language's character set then lets
// the font mapper replace by one that has the script. The language's choice is remembered.
std::wstring FaceFor(const std::wstring& designed, const translation::TLanguageData* language) {
    if (!language || !*language->FontFaces)
        return ResolveFace(designed);
    static std::vector<std::pair<const translation::TLanguageData*, std::wstring>> chosen;
    for (const auto& [forLanguage, face] : chosen)
        if (forLanguage == language)
            return face.empty() ? ResolveFace(designed) : face;
    std::wstring face;
    const std::wstring faces = platform::FromUtf8(language->FontFaces);
    for (size_t start = 0; start <= faces.size() && face.empty();) {
        size_t comma = faces.find(L',', start);
        if (comma == std::wstring::npos)
            comma = faces.size();
        std::wstring candidate = faces.substr(start, comma - start);
        if (!candidate.empty() && FontFaceInstalled(candidate, BYTE(language->CharSet)))
            face = candidate;
        start = comma + 1;
    }
    chosen.emplace_back(language, face);
    return face.empty() ? ResolveFace(designed) : face;
}

} // namespace

TFormPeerWin* TFormPeerWin::FromWindow(HWND hwnd) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (wcscmp(name, FormClass()) != 0)
        return nullptr;
    auto* peer = static_cast<TFormPeerWin*>(WindowPeer(hwnd));
    return peer && peer->Handle() == hwnd ? peer : nullptr;
}

TFormPeerWin::TFormPeerWin(TForm& form, HWND owner) : form_(form), owner_(owner) {
    // The form was laid out headless at its constructor's DPI; it takes the DPI the window will
    // have, keeping the designed size in the same proportion.
    form.TakeDpi(WindowDpi(owner));
}

void TFormPeerWin::MakeWindow() {
    // Made once, with its caption, at its final DPI, size and place: every later change of a
    // window costs a round trip to the window system (under Wine, to its server) and a new
    // layout.
    TForm& form = form_;
    const int width = form.ClientWidth(), height = form.ClientHeight();
    const SIZE size = WindowSizeForClient(width, height, cFormStyle, cFormExStyle, form.Dpi());
    POINT at{CW_USEDEFAULT, CW_USEDEFAULT};
    if (form.Position != poDesigned)
        at = CentredPosition(size);
    hwnd_ = CreateWindowExW(cFormExStyle, FormClass(), form.Caption().c_str(), cFormStyle, at.x,
                            at.y, size.cx, size.cy, owner_, nullptr, Instance(), this);
    if (!hwnd_)
        // Translators: Message: window name, then the system's error text (without its full stop).
        throw std::runtime_error(translation::Format(
            "Cannot create the window %s: %s.", {form.Name(), platform::LastSystemErrorText()}));
    // Dark before it is first shown, so that it never flashes light.
    ThemeTitleBar(hwnd_, true);
    // The window may have come out at another DPI (another monitor) or with another client size
    // (a frame drawn at another DPI, a size clamped to the screen at creation).
    form.TakeDpi(WindowDpi(hwnd_));
    FitClientArea(form.ClientWidth(), form.ClientHeight());
}

TFormPeerWin::~TFormPeerWin() {
    if (!hwnd_)
        return;
    if (padHint_) {
        AttachPeer(padHint_, nullptr);
        DestroyWindow(padHint_);
    }
    if (modalRunning_)
        EndModal();
    AttachPeer(hwnd_, nullptr);
    DestroyWindow(hwnd_);
}

void TFormPeerWin::CreateControls() {
    CreateChildPeers(form_);
}

TBorrowedFont TFormPeerWin::FontFor(const TControl& control, bool designed) {
    const translation::TLanguageData* language =
        designed ? nullptr : translation::SelectedLanguage();
    const std::wstring face = FaceFor(control.EffectiveFontName(), language);
    const BYTE charSet = language ? BYTE(language->CharSet) : BYTE(DEFAULT_CHARSET);
    const int height = form_.Scale(control.EffectiveFontHeight());
    for (const TMadeFont& made : fonts_)
        if (made.Height == height && made.CharSet == charSet && made.Face == face)
            return made.Font.Borrow();
    TGdiObject<HFONT> font(CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, charSet,
                                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY,
                                       DEFAULT_PITCH | FF_DONTCARE, face.c_str()));
    if (!font)
        return StockGuiFont();
    fonts_.push_back({face, height, charSet, std::move(font)});
    return fonts_.back().Font.Borrow();
}

SIZE TFormPeerWin::TextExtent(TBorrowedFont font, const std::wstring& text) const {
    SIZE size{0, 0};
    TSelectedObject selected(measure_.Get(), font.Get());
    GetTextExtentPoint32W(measure_.Get(), text.c_str(), int(text.size()), &size);
    if (text.empty()) {
        TEXTMETRICW metrics{};
        GetTextMetricsW(measure_.Get(), &metrics);
        size.cy = metrics.tmHeight;
    }
    return size;
}

std::pair<int, int> TFormPeerWin::TextSize(const TControl& control, const std::wstring& text,
                                           bool designedFont) {
    const SIZE size = TextExtent(FontFor(control, designedFont), text);
    return {int(size.cx), int(size.cy)};
}

void TFormPeerWin::Changed(TChange what) {
    // Its title and its children's order; its size and DPI go the other way: the window tells
    // the form.
    if (!hwnd_)
        return; // the window will be made with the form's state
    if (what == TChange::Text)
        SetWindowTextW(hwnd_, form_.Caption().c_str());
    else if (what == TChange::StackingOrder)
        StackChildren(form_);
}

void TFormPeerWin::Show() {
    ShowWindow(hwnd_, shownOnce_ || owner_ ? SW_SHOW : SW_SHOWDEFAULT);
    shownOnce_ = true;
    SetForegroundWindow(hwnd_);
    RestoreFocus();
    if (!owner_)
        StartPadInput();
}

TControl* TFormPeerWin::FocusedControl() const {
    HWND focus = GetFocus();
    if (!focus || !IsChild(hwnd_, focus))
        return nullptr;
    TControlPeerWin* peer = TControlPeerWin::FromHandle(focus);
    return peer ? &peer->Control() : nullptr;
}

void TFormPeerWin::Focus(TControl& control) {
    auto* peer = dynamic_cast<TControlPeerWin*>(control.Peer());
    if (!peer || !IsChild(hwnd_, peer->Handle()))
        return;
    SetFocus(peer->Handle());
    // As Tab does in a dialog: an edit field's whole text is selected.
    if (SendMessageW(peer->Handle(), WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        SendMessageW(peer->Handle(), EM_SETSEL, 0, -1);
}

namespace {

LRESULT CALLBACK PadHintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) {
        EraseWithBackground(hwnd, reinterpret_cast<HDC>(wParam));
        return 1;
    }
    if (message == WM_PAINT) {
        auto* peer = static_cast<TFormPeerWin*>(WindowPeer(hwnd));
        return Guarded([&] {
            if (peer)
                peer->PaintPadHint(hwnd);
            else
                ValidateRect(hwnd, nullptr);
            return LRESULT(0);
        });
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t* PadHintClass() {
    static const std::wstring name = RegisterOwnClass(L"PadHint", PadHintProc, nullptr);
    return name.c_str();
}

} // namespace

void TFormPeerWin::ShowPadHint(bool show) {
    if (!show) {
        if (padHint_ && IsWindowVisible(padHint_))
            ShowWindow(padHint_, SW_HIDE);
        return;
    }
    // Laid out again (its texts measured) only when what it depends on changed.
    const THintLayout layout{form_.Dpi(), form_.ClientWidth(), form_.ClientHeight(),
                             translation::SelectedLanguage()};
    if (padHint_ && layout == hintLayout_) {
        if (!IsWindowVisible(padHint_))
            SetWindowPos(padHint_, HWND_TOP, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return;
    }
    TPadHint hint = form_.PadHint();
    if (hint.Items.empty())
        return;
    const TBounds& at = hint.Place;
    if (!padHint_) {
        // Above the controls it may lie over (the map): made last, it is the top sibling.
        padHint_ =
            CreateWindowExW(0, PadHintClass(), L"", WS_CHILD | WS_CLIPSIBLINGS, at.Left, at.Top,
                            at.Width, at.Height, hwnd_, nullptr, Instance(), nullptr);
        if (!padHint_)
            return; // the controller works without its hint
        AttachPeer(padHint_, this);
    }
    hintLayout_ = layout;
    shownHint_ = std::move(hint);
    SetWindowPos(padHint_, HWND_TOP, at.Left, at.Top, at.Width, at.Height,
                 SWP_NOACTIVATE | SWP_SHOWWINDOW);
    InvalidateRect(padHint_, nullptr, TRUE);
}

void TFormPeerWin::PaintPadHint(HWND hint) {
    TPaintDC dc(hint);
    RECT client{};
    GetClientRect(hint, &client);
    TBorrowedFont font = FontFor(form_);
    TSelectedObject selected(dc.Get(), font.Get());
    SetBkMode(dc.Get(), TRANSPARENT);
    SetTextColor(dc.Get(), ColorRef(Theme().Palette.Text));
    const std::vector<std::wstring>& items = shownHint_.Items;
    std::vector<int> widths;
    for (const std::wstring& item : items)
        widths.push_back(int(TextExtent(font, item).cx));
    const int margin = form_.Scale(cPadHintMargin), gap = form_.Scale(cPadHintGap);
    const int lineHeight = int(TextExtent(font, L"").cy);
    const std::vector<int> lineOf = FlowHintItems(widths, gap, client.right - 2 * margin);
    const int lines = lineOf.empty() ? 0 : lineOf.back() + 1;
    // The lines in the middle of the hint's height.
    const int top = (client.bottom - lines * lineHeight) / 2;
    int x = margin;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0 && lineOf[i] != lineOf[i - 1])
            x = margin;
        TextOutW(dc.Get(), x, top + lineOf[i] * lineHeight, items[i].c_str(), int(items[i].size()));
        x += widths[i] + gap;
    }
}

namespace {

BOOL CALLBACK ShowThemeIfForm(HWND hwnd, LPARAM) {
    if (TFormPeerWin* peer = TFormPeerWin::FromWindow(hwnd))
        peer->ShowTheme();
    return TRUE;
}

} // namespace

void FollowTheme() {
    // Every form of the program hears the change; the first one to read it repaints them all.
    if (RereadTheme())
        EnumThreadWindows(GetCurrentThreadId(), ShowThemeIfForm, 0);
}

void TFormPeerWin::ShowTheme() {
    ThemeTitleBar(hwnd_, false);
    // A shown title bar takes its new colour when its frame is computed again.
    if (IsWindowVisible(hwnd_))
        SetWindowPos(hwnd_, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    for (TControl* control : form_.Members())
        if (auto* peer = dynamic_cast<TControlPeerWin*>(control->Peer()))
            peer->ThemeChanged();
    RedrawWindow(hwnd_, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

void TFormPeerWin::Hide() {
    ShowWindow(hwnd_, SW_HIDE);
}

void TFormPeerWin::RunModal() {
    // The user's input inside the modal window arrives as fresh events, each with its own
    // error box, as in the main loop.
    TApplication::TOutermostScope outermost;
    if (owner_)
        EnableWindow(owner_, FALSE);
    modalRunning_ = true;
    if (std::optional<int> quit = MessageLoop(modalRunning_))
        PostQuitMessage(*quit); // the outer loop must end too
    if (modalRunning_)
        EndModal();
}

void TFormPeerWin::EndModal() {
    if (!modalRunning_)
        return;
    modalRunning_ = false;
    if (owner_)
        EnableWindow(owner_, TRUE);
    PostMessageW(hwnd_, WM_NULL, 0, 0); // wakes the modal loop
}

void TFormPeerWin::SetClientSize(int width, int height) {
    if (!hwnd_) { // the window is still to be made: it is made at this size
        form_.ClientSizeChanged(width, height);
        return;
    }
    const SIZE size = WindowSizeForClient(width, height, cFormStyle, cFormExStyle, form_.Dpi());
    SetWindowPos(hwnd_, nullptr, 0, 0, size.cx, size.cy,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    FitClientArea(width, height);
}

void TFormPeerWin::FitClientArea(int width, int height) {
    // The frame the window system really draws may differ from the computed one (a forced DPI,
    // a system that draws frames at the system DPI), and a window is never created larger than
    // the screen: correct by what the client area became.
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (client.right != width || client.bottom != height) {
        RECT window{};
        GetWindowRect(hwnd_, &window);
        SetWindowPos(hwnd_, nullptr, 0, 0, window.right - window.left + width - client.right,
                     window.bottom - window.top + height - client.bottom,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // The window system may refuse a size (smaller than the title bar needs, larger than the
    // screen allows): the form learns what the window really took.
    ReadClientSize();
}

void TFormPeerWin::ReadClientSize() {
    if (IsIconic(hwnd_))
        return;
    RECT client{};
    GetClientRect(hwnd_, &client);
    if (client.right != form_.ClientWidth() || client.bottom != form_.ClientHeight())
        form_.ClientSizeChanged(client.right, client.bottom);
}

POINT TFormPeerWin::CentredPosition(SIZE size) const {
    HWND over = form_.Position == poMainFormCenter ? owner_ : nullptr;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    HMONITOR on = over || hwnd_ ? MonitorFromWindow(over ? over : hwnd_, MONITOR_DEFAULTTOPRIMARY)
                                : MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY);
    GetMonitorInfoW(on, &monitor);
    RECT area = monitor.rcWork;
    if (over)
        GetWindowRect(over, &area);
    int left = area.left + (area.right - area.left - size.cx) / 2;
    int top = area.top + (area.bottom - area.top - size.cy) / 2;
    // Keep the title bar on the monitor's work area.
    const RECT& work = monitor.rcWork;
    left = std::max<int>(work.left, std::min<int>(left, work.right - size.cx));
    top = std::max<int>(work.top, std::min<int>(top, work.bottom - size.cy));
    return {left, top};
}

void TFormPeerWin::Center() {
    RECT window{};
    GetWindowRect(hwnd_, &window);
    const POINT at = CentredPosition({window.right - window.left, window.bottom - window.top});
    if (at.x != window.left || at.y != window.top)
        SetWindowPos(hwnd_, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TFormPeerWin::RestoreFocus() {
    if (savedFocus_ && IsWindow(savedFocus_) && IsChild(hwnd_, savedFocus_) &&
        IsWindowVisible(savedFocus_) && IsWindowEnabled(savedFocus_)) {
        SetFocus(savedFocus_);
        return;
    }
    HWND focus = GetFocus();
    if (focus && IsChild(hwnd_, focus))
        return;
    if (HWND first = GetNextDlgTabItem(hwnd_, nullptr, FALSE))
        SetFocus(first);
}

LRESULT TFormPeerWin::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    if (HandleContainerMessage(hwnd_, message, wParam, lParam, result))
        return result;
    switch (message) {
    case WM_CLOSE:
        form_.Close();
        return 0;
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            ReadClientSize();
        return 0;
    case WM_DPICHANGED: {
        if (TForm::ForcedDpi() == 0) {
            form_.SetDpi(HIWORD(wParam));
            const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
            SetWindowPos(hwnd_, nullptr, suggested.left, suggested.top,
                         suggested.right - suggested.left, suggested.bottom - suggested.top,
                         SWP_NOZORDER | SWP_NOACTIVATE);
            ReadClientSize();
        }
        return 0;
    }
    case WM_SETTINGCHANGE:
        // The player switched between light and dark apps, or high contrast.
        if ((lParam &&
             lstrcmpiW(reinterpret_cast<const wchar_t*>(lParam), L"ImmersiveColorSet") == 0) ||
            wParam == SPI_SETHIGHCONTRAST)
            FollowTheme();
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_SYSCOLORCHANGE:
    case WM_THEMECHANGED:
        FollowTheme();
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_ACTIVATE:
        if (LOWORD(wParam) == WA_INACTIVE) {
            HWND focus = GetFocus();
            if (focus && IsChild(hwnd_, focus))
                savedFocus_ = focus;
        } else {
            RestoreFocus();
        }
        PadWindowActivated(LOWORD(wParam) != WA_INACTIVE);
        return 0;
    case DM_GETDEFID:
        // Enter presses the default button (the dialog manager asks the window which it is).
        if (TButton* button = form_.DefaultButton())
            if (auto* peer = dynamic_cast<TControlPeerWin*>(button->Peer()))
                return MAKELRESULT(GetDlgCtrlID(peer->Handle()), DC_HASDEFID);
        return 0;
    case WM_COMMAND:
        if (lParam == 0 && LOWORD(wParam) == IDOK)
            if (TButton* button = form_.DefaultButton())
                button->Click();
        return 0;
    default:
        return DefWindowProcW(hwnd_, message, wParam, lParam);
    }
}

namespace {

LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
        AttachPeer(hwnd, static_cast<TFormPeerWin*>(create->lpCreateParams));
        return DefWindowProcW(hwnd, message, wParam, lParam);
    }
    auto* peer = static_cast<TFormPeerWin*>(WindowPeer(hwnd));
    // Until MakeWindow has stored the handle, the peer cannot answer for the window.
    if (!peer || peer->Handle() != hwnd)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return Guarded([&] { return peer->HandleMessage(message, wParam, lParam); });
}

} // namespace

} // namespace ui::win32
