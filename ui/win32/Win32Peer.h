#pragma once

// Internal to the Win32 peers: shared types of the native side of the widget layer.

#include "ui/Control.h"
#include "ui/Dpi.h"
#include "ui/Peer.h"
#include "ui/win32/Guarded.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>
#include <windows.h>

namespace ui {
class TForm;
}

namespace ui::win32 {

class TFormPeerWin;

// A GDI object someone else owns and deletes (a stock object, a system colour brush, a font the
// form's peer keeps): used, never deleted, through this.
template <class H> class TBorrowed {
public:
    constexpr TBorrowed() = default;
    constexpr explicit TBorrowed(H handle) : handle_(handle) {}
    H Get() const { return handle_; }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    H handle_ = nullptr;
};
using TBorrowedFont = TBorrowed<HFONT>;

// Owns a GDI object it was given (a font made for a form, a loaded bitmap): deletes it when it
// goes. Never give it a stock object.
template <class H> class TGdiObject {
public:
    TGdiObject() = default;
    explicit TGdiObject(H handle) : handle_(handle) {}
    ~TGdiObject() {
        if (handle_)
            DeleteObject(handle_);
    }
    TGdiObject(TGdiObject&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    TGdiObject& operator=(TGdiObject other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    H Get() const { return handle_; }
    TBorrowed<H> Borrow() const { return TBorrowed<H>(handle_); }
    explicit operator bool() const { return handle_ != nullptr; }

private:
    H handle_ = nullptr;
};

// The system's default GUI font, for a control whose form has no font for it.
inline TBorrowedFont StockGuiFont() {
    return TBorrowedFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

// A device context borrowed from a window (or the screen, for null) for the scope's lifetime: of
// its client area, or with whole, of its whole rectangle, frame included.
class TWindowDC {
public:
    explicit TWindowDC(HWND hwnd, bool whole = false)
        : hwnd_(hwnd), dc_(whole ? GetWindowDC(hwnd) : GetDC(hwnd)) {}
    ~TWindowDC() {
        if (dc_)
            ReleaseDC(hwnd_, dc_);
    }
    TWindowDC(const TWindowDC&) = delete;
    TWindowDC& operator=(const TWindowDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND hwnd_;
    HDC dc_;
};

// A memory device context, for measuring text without a window; deleted when it goes.
class TMemoryDC {
public:
    TMemoryDC() : dc_(CreateCompatibleDC(nullptr)) {}
    ~TMemoryDC() {
        if (dc_)
            DeleteDC(dc_);
    }
    TMemoryDC(const TMemoryDC&) = delete;
    TMemoryDC& operator=(const TMemoryDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HDC dc_;
};

// The device context of one WM_PAINT: BeginPaint when made, EndPaint when it goes.
class TPaintDC {
public:
    explicit TPaintDC(HWND hwnd) : hwnd_(hwnd), dc_(BeginPaint(hwnd, &paint_)) {}
    ~TPaintDC() { EndPaint(hwnd_, &paint_); }
    TPaintDC(const TPaintDC&) = delete;
    TPaintDC& operator=(const TPaintDC&) = delete;
    HDC Get() const { return dc_; }

private:
    HWND hwnd_;
    PAINTSTRUCT paint_{};
    HDC dc_;
};

// A GDI object selected into a device context for the scope's lifetime (borrowed, not owned).
class TSelectedObject {
public:
    TSelectedObject(HDC dc, HGDIOBJ object) : dc_(dc), old_(SelectObject(dc, object)) {}
    ~TSelectedObject() { SelectObject(dc_, old_); }
    TSelectedObject(const TSelectedObject&) = delete;
    TSelectedObject& operator=(const TSelectedObject&) = delete;

private:
    HDC dc_;
    HGDIOBJ old_;
};

// Anything that owns a native window other controls can sit in (a form, a panel).
class TNativeContainer {
public:
    virtual ~TNativeContainer() = default;
    virtual HWND Handle() const = 0;
};

// Base of the peers of child controls: one or more native windows inside the parent's window,
// made visible when the control is (a control's visibility does not change afterwards). Mirrors
// what every control has (place, parent, font, DPI, children's order); the peer of each kind
// makes its windows with the control's whole state (text, style, place) at once, mirrors later
// changes of its own state and turns the notifications the parent reflects to it into the
// portable control's user input.
class TControlPeerWin : public TPeer {
public:
    explicit TControlPeerWin(TControl& control) : control_(control) {}
    ~TControlPeerWin() override;
    TControlPeerWin(const TControlPeerWin&) = delete;
    TControlPeerWin& operator=(const TControlPeerWin&) = delete;

    // Mirrors a change of what every control has; hands the rest to MirrorChange.
    void Changed(TChange what) final;
    HWND Handle() const { return handle_; }
    TControl& Control() const { return control_; }
    // The native windows of the control, in tab order.
    virtual void AppendHandles(std::vector<HWND>& handles) const { handles.push_back(handle_); }
    // A WM_COMMAND notification code from the control's window.
    virtual void Command(HWND, WORD) {}
    // A WM_NOTIFY from the control's windows; true when handled, with its result.
    virtual bool Notify(const NMHDR&, LRESULT&) { return false; }
    // A controller's button while the control has the focus, before the form's rule: an open
    // list takes the buttons itself. False when the control leaves it to the form.
    virtual bool PadPressWhileOpen(TPadButton) { return false; }
    // The colours of one of the control's windows when the window system asks its container for
    // them (WM_CTLCOLOR*): the text and ground colours set in the device context and the ground's
    // brush, from the theme's palette, or null to leave the window the system's own. Every kind
    // answers, so that a new kind cannot forget the theme.
    virtual HBRUSH ControlColours(HDC dc) = 0;
    // The theme changed: the kind repaints what the form's repaint does not reach (an open list).
    virtual void ThemeChanged() {}

    // The peer whose window this is, or null (WindowPeer).
    static TControlPeerWin* FromHandle(HWND hwnd);

    // Gives the windows the form's font after construction (virtual calls are safe here).
    void Initialise();

protected:
    // Creates the next child window of the control inside the parent's native window, at its
    // place for the control's physical place (WindowPlace), and registers it with this peer; the
    // first one is the control's main window.
    HWND CreateChild(const wchar_t* className, DWORD style, DWORD exStyle, const wchar_t* text);
    // Where the control's window number `window` (in the order they were made) goes when the
    // control is at `bounds`: the kind's one transform from its place to its windows' places.
    // By default every window at the control's place.
    virtual TBounds WindowPlace(size_t /*window*/, const TBounds& bounds) const { return bounds; }
    // Places the windows for the control's physical place.
    void Place(const TBounds& bounds);
    virtual void ApplyFont(TBorrowedFont font);
    // Gives the windows what their creation could not, once they have their font (a list's
    // items).
    virtual void Initialised() {}
    // Mirrors a change of the kind's own state (its Text, Checked, Items, ...): each kind's peer
    // takes those its control has.
    virtual void MirrorChange(TChange) {}
    TFormPeerWin* FormPeer() const;
    // The DPI of the control's window (96 outside a form).
    int Dpi() const;
    // ControlColours of a kind that stands on the window's background (labels, check boxes)...
    static HBRUSH OnBackground(HDC dc);
    // ... and of a kind whose ground is the raised surface (fields, lists): its system colours
    // unless the theme is dark.
    static HBRUSH OnSurface(HDC dc);

    TControl& control_;
    HWND handle_ = nullptr;
    std::vector<HWND> owned_; // every window created, destroyed in reverse order
    TBounds placed_;          // the control's place the windows were last put at
};

// Every window a peer makes, the form's and each control's, carries its peer in GWLP_USERDATA,
// the slot Windows keeps for the window's creator, from its creation until the peer destroys it:
// one way from a window to its peer for the form's window procedure, the containers' reflected
// notifications, our own classes' procedures and a subclassed system control alike. Reading it
// costs no round trip to the window system (under Wine, to its server) for a window of the
// process; setting it costs one per window made. Only peers make windows inside our windows, so
// a window there holds a peer or nothing.
void AttachPeer(HWND hwnd, TPeer* peer);
TPeer* WindowPeer(HWND hwnd);

// The native window of the control's parent (form or panel), or null.
HWND ContainerHandle(const TControl& control);
// Stacks the native windows of the container's children in their stacking order (tab order,
// each label just before the control it names): the dialog manager tabs through siblings in
// stacking order, and screen readers name a field by the label before it.
void StackChildren(const TControl& container);
// Creates the peers of the container's children and of theirs, in stacking order.
void CreateChildPeers(TControl& container);

// Handles what a form or a panel does for the controls inside it: reflects WM_COMMAND, WM_NOTIFY
// and WM_CTLCOLOR* to the peer of the child that sent it (a message naming any other window is
// left alone) and paints its background in the theme.
bool HandleContainerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// The window's DPI: the forced one, else the monitor's (per-monitor), else the system's.
int WindowDpi(HWND hwnd);
// The window size for a client size at that DPI.
SIZE WindowSizeForClient(int width, int height, DWORD style, DWORD exStyle, int dpi);
// Declares per-monitor DPI awareness where the manifest has not (test programs).
void EnablePerMonitorDpiAwareness();

// The message loop of every window, the main one and each modal one: Tab, Shift+Tab, arrows and
// Enter work as in a dialog. Runs while running holds (a window's handler clears it); returns
// the exit code when WM_QUIT ended it instead.
std::optional<int> MessageLoop(const bool& running);

// The module all window classes and resources belong to.
HINSTANCE Instance();
// Registers a window class of the widget layer, named with the program's prefix
// (TApplicationSettings) before name, and returns its full name. Each kind whose window is of a
// class of our own registers it once, in its peer's file, when its first window is made.
std::wstring RegisterOwnClass(const wchar_t* name, WNDPROC procedure, HBRUSH background,
                              HICON icon = nullptr, HICON smallIcon = nullptr);

// The peer of a control, by its kind (the table in PeerKinds_win.cpp).
std::unique_ptr<TControlPeerWin> CreatePeerFor(TControl& control);

} // namespace ui::win32
