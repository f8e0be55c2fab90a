#include "ui/win32/PadInput_win.h"

#include "ui/Application.h"
#include "ui/FocusNavigation.h"
#include "ui/win32/FormPeer_win.h"
#include "ui/win32/Theme_win.h"
#include "ui/win32/Win32Peer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cwchar>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <xinput.h>

namespace ui::win32 {

namespace {

using TXInputGetState = DWORD(WINAPI*)(DWORD, XINPUT_STATE*);

// The XInput library of the system folder, newest first: Windows 8 and later have 1.4, Windows 7
// 9.1.0; 1.3 comes with the DirectX runtime. Only the system folder: a DLL of that name in the
// program's or the current folder is never loaded.
HMODULE LoadXInput() {
    for (const wchar_t* name : {L"xinput1_4.dll", L"xinput1_3.dll", L"xinput9_1_0.dll"}) {
        HMODULE module = LoadLibraryExW(name, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
        if (!module && GetLastError() == ERROR_INVALID_PARAMETER) {
            // Windows 7 without KB2533623 has no LOAD_LIBRARY_SEARCH_* flags: the full path.
            wchar_t path[MAX_PATH + 16] = {}; // the folder, a backslash, the longest name
            const UINT length = GetSystemDirectoryW(path, MAX_PATH);
            if (length > 0 && length < MAX_PATH) {
                path[length] = L'\\';
                std::copy_n(name, wcslen(name) + 1, path + length + 1);
                module = LoadLibraryW(path);
            }
        }
        if (module)
            return module;
    }
    return nullptr;
}

bool OwnProcess(HWND hwnd) {
    DWORD process = 0;
    return hwnd && GetWindowThreadProcessId(hwnd, &process) && process == GetCurrentProcessId();
}

bool ClassIs(HWND hwnd, const wchar_t* className) {
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    return wcscmp(name, className) == 0;
}

// The form peer of a window of the program's form class, or null.
TFormPeerWin* FormPeerOf(HWND hwnd) {
    return OwnProcess(hwnd) ? TFormPeerWin::FromWindow(hwnd) : nullptr;
}

// The frame drawn around the focused control while the controller is in use: in the window that
// holds the control, just outside the control's place.
struct TFocusFrame {
    HWND Container = nullptr;
    RECT Outer{};
    int Thickness = 0;
};

// The frame's four sides are windows of their own, above every other window in the container:
// nothing the container shows near the control (a label grown with its text, the hint) covers
// them, and they are shown, moved and hidden without any other window painting again.
class TFrameSides {
public:
    TFrameSides() = default;
    ~TFrameSides() { Destroy(); }
    TFrameSides(const TFrameSides&) = delete;
    TFrameSides& operator=(const TFrameSides&) = delete;

    void Show(const TFocusFrame& frame) {
        if (!frame.Container) {
            for (HWND side : sides_)
                if (side)
                    ShowWindow(side, SW_HIDE);
            return;
        }
        if (frame.Container != container_)
            Make(frame.Container);
        const RECT& o = frame.Outer;
        const int t = frame.Thickness;
        const RECT places[] = {{o.left, o.top, o.right, o.top + t},
                               {o.left, o.bottom - t, o.right, o.bottom},
                               {o.left, o.top + t, o.left + t, o.bottom - t},
                               {o.right - t, o.top + t, o.right, o.bottom - t}};
        for (size_t i = 0; i < sides_.size(); ++i)
            if (sides_[i])
                SetWindowPos(sides_[i], HWND_TOP, places[i].left, places[i].top,
                             places[i].right - places[i].left, places[i].bottom - places[i].top,
                             SWP_NOACTIVATE | SWP_SHOWWINDOW);
    }
    // Above what was shown in the container since (a hint).
    void Raise() const {
        for (HWND side : sides_)
            if (side && IsWindowVisible(side))
                SetWindowPos(side, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }

private:
    static LRESULT CALLBACK SideProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
        switch (message) {
        case WM_NCHITTEST:
            return HTTRANSPARENT; // the mouse reaches what lies under the frame
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            TPaintDC dc(hwnd);
            RECT client{};
            GetClientRect(hwnd, &client);
            FillSolid(dc.Get(), client, Theme().Palette.Accent);
            return 0;
        }
        default:
            return DefWindowProcW(hwnd, message, wParam, lParam);
        }
    }
    void Make(HWND container) {
        static const std::wstring name = RegisterOwnClass(L"PadFrame", SideProc, nullptr);
        Destroy();
        container_ = container;
        for (HWND& side : sides_)
            side = CreateWindowExW(0, name.c_str(), L"", WS_CHILD | WS_CLIPSIBLINGS, 0, 0, 0, 0,
                                   container, nullptr, Instance(), nullptr);
    }
    void Destroy() {
        // A container that went took its sides with it (and their handles may name another
        // window since).
        for (HWND& side : sides_) {
            if (side && IsWindow(side) && GetParent(side) == container_)
                DestroyWindow(side);
            side = nullptr;
        }
        container_ = nullptr;
    }

    HWND container_ = nullptr;
    std::array<HWND, 4> sides_{};
};

struct TPadState {
    std::unique_ptr<TPadPoller> Poller;
    TXInputGetState GetState = nullptr;
    UINT_PTR Timer = 0;
    uint32_t Interval = 0;
    bool InUse = false;
    POINT CursorAtUse{};
    TFocusFrame Frame;
    TFrameSides Sides;
};

TPadState& State() {
    static TPadState state;
    return state;
}

void SetFrame(const TFocusFrame& frame) {
    TPadState& state = State();
    TFocusFrame& current = state.Frame;
    if (current.Container == frame.Container && EqualRect(&current.Outer, &frame.Outer) &&
        current.Thickness == frame.Thickness) {
        state.Sides.Raise();
        return;
    }
    current = frame;
    state.Sides.Show(frame);
}

// Shows the hint of a form's window while the controller is in use and it is the window in front
// (front), and hides it otherwise.
BOOL CALLBACK ShowHintIfFront(HWND hwnd, LPARAM front) {
    if (TFormPeerWin* peer = FormPeerOf(hwnd))
        peer->ShowPadHint(State().InUse && hwnd == reinterpret_cast<HWND>(front));
    return TRUE;
}

// The frame and the hints for the window in front, or none when the controller is not in use.
void UpdateOverlay() {
    TPadState& state = State();
    HWND foreground = GetForegroundWindow();
    TFormPeerWin* front = FormPeerOf(foreground);
    EnumThreadWindows(GetCurrentThreadId(), ShowHintIfFront, reinterpret_cast<LPARAM>(foreground));
    if (!state.InUse) {
        SetFrame({});
        return;
    }
    if (!front)
        return; // a message box is up: the window keeps its frame
    TControl* focused = front->Form().ActiveControl();
    HWND container = focused ? ContainerHandle(*focused) : nullptr;
    if (!container) {
        SetFrame({});
        return;
    }
    // At least 2 design pixels wide, 1 away from the control: within 4 of its edge at any DPI.
    const int dpi = front->Form().Dpi();
    const int gap = ScaleForDpi(1, dpi), thickness = std::max(ScaleForDpi(2, dpi), 2);
    const TBounds& b = focused->PhysicalBounds();
    const int out = gap + thickness;
    SetFrame({container,
              RECT{b.Left - out, b.Top - out, b.Left + b.Width + out, b.Top + b.Height + out},
              thickness});
}

void SetInUse(bool inUse) {
    TPadState& state = State();
    if (state.InUse == inUse)
        return;
    state.InUse = inUse;
    if (inUse)
        GetCursorPos(&state.CursorAtUse);
    UpdateOverlay();
}

// The push buttons of a message box (a box has at most four: Help among them).
struct TBoxButtons {
    std::array<HWND, 8> Handles{};
    size_t Count = 0;
};

TBoxButtons BoxButtons(HWND box) {
    TBoxButtons buttons;
    for (HWND child = GetWindow(box, GW_CHILD); child && buttons.Count < buttons.Handles.size();
         child = GetWindow(child, GW_HWNDNEXT)) {
        const LONG_PTR type = GetWindowLongPtrW(child, GWL_STYLE) & BS_TYPEMASK;
        if (ClassIs(child, L"Button") && IsWindowVisible(child) && IsWindowEnabled(child) &&
            (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON))
            buttons.Handles[buttons.Count++] = child;
    }
    return buttons;
}

TBounds ScreenPlace(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

// A message box takes the keys it already understands: the arrows move between its buttons, A
// clicks the focused one, B its cancel answer (Cancel, or OK where OK is its only button).
void DriveMessageBox(HWND box, TPadButton button) {
    const TBoxButtons buttons = BoxButtons(box);
    const auto shown = std::span(buttons.Handles).first(buttons.Count);
    HWND focus = GetFocus();
    const bool focusOnButton = std::find(shown.begin(), shown.end(), focus) != shown.end();
    const std::optional<TDirection> way = DirectionOf(button);
    switch (button) {
    case TPadButton::A:
        if (focusOnButton)
            SendMessageW(focus, BM_CLICK, 0, 0);
        return;
    case TPadButton::B: {
        // A box may keep the buttons it does not show, hidden.
        HWND cancel = GetDlgItem(box, IDCANCEL);
        if (std::find(shown.begin(), shown.end(), cancel) == shown.end())
            cancel =
                shown.size() == 1 && GetDlgCtrlID(shown.front()) == IDOK ? shown.front() : nullptr;
        if (cancel)
            SendMessageW(cancel, BM_CLICK, 0, 0);
        return;
    }
    default:
        break;
    }
    if (!way || !focusOnButton)
        return;
    std::array<TBounds, 8> places{};
    for (size_t i = 0; i < shown.size(); ++i)
        places[i] = ScreenPlace(shown[i]);
    // The focused button itself lies in no direction of its own place.
    const int next =
        NearestInDirection(ScreenPlace(focus), std::span(places).first(shown.size()), *way);
    // As Tab does in a dialog: the focused push button becomes the default one.
    if (next >= 0 && shown[size_t(next)] != focus)
        SendMessageW(box, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(shown[size_t(next)]), TRUE);
}

void CALLBACK PollTick(HWND, UINT, UINT_PTR, DWORD) noexcept;

void Arm(uint32_t interval) {
    TPadState& state = State();
    if (state.Timer && state.Interval == interval)
        return;
    state.Interval = interval;
    state.Timer = SetTimer(nullptr, state.Timer, interval, PollTick);
}

// The thread is in a loop of the window system's own (a title bar drag, a window being sized,
// the system menu or another menu open) or the mouse is held by a drag: a press now would act
// under it, nest a window in it, or fight the mouse. The open list holds the mouse all the time it
// is open, and takes the controller's keys.
bool PressesWait() {
    GUITHREADINFO thread{};
    thread.cbSize = sizeof(thread);
    if (!GetGUIThreadInfo(GetCurrentThreadId(), &thread))
        return false;
    if (thread.flags & (GUI_INMOVESIZE | GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_SYSTEMMENUMODE))
        return true;
    return thread.hwndCapture && !ClassIs(thread.hwndCapture, L"ComboLBox");
}

// The keys Steam Input and similar tools send for a controller's buttons, when they are set to
// send keys as well.
bool KeyStandsFor(WPARAM key, TPadButton button) {
    switch (button) {
    case TPadButton::A:
        return key == VK_RETURN || key == VK_SPACE;
    case TPadButton::B:
        return key == VK_ESCAPE;
    case TPadButton::Up:
        return key == VK_UP;
    case TPadButton::Down:
        return key == VK_DOWN;
    case TPadButton::Left:
        return key == VK_LEFT;
    case TPadButton::Right:
        return key == VK_RIGHT;
    default:
        return false;
    }
}

// A key for the button is down: the key has acted already, and the press would act twice.
bool KeyActedFor(TPadButton button) {
    for (WPARAM key : {VK_RETURN, VK_SPACE, VK_ESCAPE, VK_UP, VK_DOWN, VK_LEFT, VK_RIGHT})
        if (KeyStandsFor(key, button) && GetKeyState(int(key)) < 0)
            return true;
    return false;
}

constexpr UINT cPadPressMessage = WM_APP + 0x50; // to the pad window; wParam: the presses

LRESULT CALLBACK PadWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != cPadPressMessage)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    return Guarded([&] {
        if (PressesWait())
            return LRESULT(0); // dropped, not kept for later: the player sees it do nothing
        // A press may run a message loop (a message box, the preview), in which the next ones
        // arrive: each acts as it comes.
        for (int i = 0; i < cPadButtonCount; ++i) {
            const auto button = TPadButton(i);
            if ((TPadButtons(wParam) & PadBit(button)) && !KeyActedFor(button))
                RoutePadPress(button);
        }
        return LRESULT(0);
    });
}

// A message-only window of the program's own, which takes the presses in whatever message loop
// runs: the main one, a modal window's or a message box's.
HWND PadWindow() {
    static const std::wstring name = RegisterOwnClass(L"Pad", PadWindowProc, nullptr);
    static const HWND window = CreateWindowExW(0, name.c_str(), L"", 0, 0, 0, 0, 0, HWND_MESSAGE,
                                               nullptr, Instance(), nullptr);
    return window;
}

// Reads the controllers; a reading only reads, and its presses are posted.
void CALLBACK PollTick(HWND, UINT, UINT_PTR, DWORD) noexcept {
    Guarded([] {
        TPadState& state = State();
        if (!state.Poller)
            return LRESULT(0);
        const TPadButtons presses =
            state.Poller->Tick(GetTickCount(), OwnProcess(GetForegroundWindow()));
        Arm(state.Poller->Interval());
        if (presses)
            PostPadPresses(presses);
        return LRESULT(0);
    });
}

// A key sent for a controller's button while that button is held (Steam Input sending Enter with
// A) is dropped: the button acts once, as the controller's press.
LRESULT CALLBACK DropKeysOfHeldButtons(int code, WPARAM wParam, LPARAM lParam) {
    auto* message = reinterpret_cast<MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && State().Poller &&
        (message->message == WM_KEYDOWN || message->message == WM_KEYUP ||
         message->message == WM_CHAR)) {
        const TPadButtons held = State().Poller->Held();
        const WPARAM key = message->message == WM_CHAR ? (message->wParam == L'\r'  ? VK_RETURN
                                                          : message->wParam == L' ' ? VK_SPACE
                                                          : message->wParam == 0x1B ? VK_ESCAPE
                                                                                    : 0)
                                                       : message->wParam;
        for (int i = 0; i < cPadButtonCount; ++i)
            if ((held & PadBit(TPadButton(i))) && KeyStandsFor(key, TPadButton(i)))
                message->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK StartTick(HWND, UINT, UINT_PTR id, DWORD) noexcept {
    KillTimer(nullptr, id);
    Guarded([] {
        TPadState& state = State();
        if (state.Poller)
            return LRESULT(0);
        HMODULE xinput = LoadXInput(); // kept for the program's life
        if (!xinput)
            return LRESULT(0);
        state.GetState = reinterpret_cast<TXInputGetState>(
            reinterpret_cast<void*>(GetProcAddress(xinput, "XInputGetState")));
        if (!state.GetState)
            return LRESULT(0);
        // The keys a tool sends for held buttons are dropped in every message loop of the thread.
        SetWindowsHookExW(WH_GETMESSAGE, DropKeysOfHeldButtons, nullptr, GetCurrentThreadId());
        state.Poller = std::make_unique<TPadPoller>([](int slot) -> std::optional<TPadButtons> {
            // Each slot's stick direction at its previous reading; none while the slot is empty.
            static std::array<TPadButtons, TPadPoller::cSlots> stick{};
            XINPUT_STATE reading{};
            if (State().GetState(DWORD(slot), &reading) != ERROR_SUCCESS) {
                stick[size_t(slot)] = 0;
                return std::nullopt;
            }
            const XINPUT_GAMEPAD& pad = reading.Gamepad;
            return PadButtonsFromXInput(pad.wButtons, pad.sThumbLX, pad.sThumbLY,
                                        stick[size_t(slot)]);
        });
        // Every slot is looked at now: a controller connected before the program started is
        // read from the first moment, not a probe interval later.
        PollTick(nullptr, 0, 0, 0);
        return LRESULT(0);
    });
}

} // namespace

void PostPadPresses(TPadButtons presses) {
    PostMessageW(PadWindow(), cPadPressMessage, WPARAM(presses), 0);
}

void PadWindowActivated(bool active) {
    // Back in front: read at once (held buttons wait for their release) and at the fast rate
    // again; behind, the reading that notices it sets the slow rate.
    if (active && State().Poller)
        PollTick(nullptr, 0, 0, 0);
    // The hint and the frame follow the window in front.
    if (State().InUse)
        UpdateOverlay();
}

void StartPadInput() {
    static bool started = false;
    if (started)
        return;
    started = true;
    // A timer message comes only once nothing else is waiting, the window's first painting
    // included: XInput is loaded just after the window is on the screen.
    SetTimer(nullptr, 0, USER_TIMER_MINIMUM, StartTick);
}

void RoutePadPress(TPadButton button) {
    HWND front = GetForegroundWindow();
    if (!OwnProcess(front))
        return;
    if (TFormPeerWin* peer = FormPeerOf(front)) {
        SetInUse(true);
        // An open list takes the keys it understands before the window's own rule.
        TControl* focused = peer->Form().ActiveControl();
        auto* focusedPeer = focused ? dynamic_cast<TControlPeerWin*>(focused->Peer()) : nullptr;
        Application().Dispatch([&] {
            if (!focusedPeer || !focusedPeer->PadPressWhileOpen(button))
                peer->Form().PadPress(button);
        });
        UpdateOverlay();
    } else if (ClassIs(front, L"#32770")) {
        DriveMessageBox(front, button);
    }
}

void NoticeUserInput(const MSG& message) {
    TPadState& state = State();
    if (!state.InUse)
        return;
    switch (message.message) {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE: {
        // A window that appears or moves under a resting mouse gets mouse moves too: only a
        // mouse that really moved counts.
        POINT now{};
        GetCursorPos(&now);
        if (std::abs(now.x - state.CursorAtUse.x) + std::abs(now.y - state.CursorAtUse.y) <= 4)
            return;
        break;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_CHAR:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_MOUSEWHEEL:
        break;
    default:
        return;
    }
    SetInUse(false);
}

} // namespace ui::win32
