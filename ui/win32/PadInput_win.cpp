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

struct TPadState {
    std::unique_ptr<TPadPoller> Poller;
    TXInputGetState GetState = nullptr;
    UINT_PTR Timer = 0;
    uint32_t Interval = 0;
    bool InUse = false;
    POINT CursorAtUse{};
    TFocusFrame Frame;
};

TPadState& State() {
    static TPadState state;
    return state;
}

void InvalidateFrame(const TFocusFrame& frame) {
    if (frame.Container && IsWindow(frame.Container))
        InvalidateRect(frame.Container, &frame.Outer, TRUE);
}

void SetFrame(const TFocusFrame& frame) {
    TFocusFrame& current = State().Frame;
    if (current.Container == frame.Container && EqualRect(&current.Outer, &frame.Outer) &&
        current.Thickness == frame.Thickness)
        return;
    InvalidateFrame(current);
    current = frame;
    InvalidateFrame(current);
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

void CALLBACK PollTick(HWND, UINT, UINT_PTR, DWORD) noexcept {
    Guarded([] {
        TPadState& state = State();
        if (!state.Poller)
            return LRESULT(0);
        const TPadButtons presses =
            state.Poller->Tick(GetTickCount(), OwnProcess(GetForegroundWindow()));
        Arm(state.Poller->Interval());
        // A press may run a message loop (a message box, the preview), whose ticks come here
        // again: each press is taken from this tick's own reading.
        for (int i = 0; i < cPadButtonCount; ++i)
            if (presses & PadBit(TPadButton(i)))
                RoutePadPress(TPadButton(i));
        if (state.InUse)
            UpdateOverlay();
        return LRESULT(0);
    });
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
        Arm(state.Poller->Interval());
        return LRESULT(0);
    });
}

} // namespace

void StartPadInput() {
    static bool started = false;
    if (started)
        return;
    started = true;
    // A timer message comes once the window's first painting is done.
    SetTimer(nullptr, 0, 100, StartTick);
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

void PaintPadFocusFrame(HWND container, HDC dc) {
    const TFocusFrame& frame = State().Frame;
    if (frame.Container != container)
        return;
    FrameSolid(dc, frame.Outer, Theme().Palette.Accent, frame.Thickness);
}

} // namespace ui::win32
