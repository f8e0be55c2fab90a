#pragma once

// Internal to the Win32 peers: shared types of the native side of the widget layer.

#include "ui/Control.h"
#include "ui/Peer.h"
#include "ui/win32/Guarded.h"

#include <memory>
#include <string>
#include <type_traits>
#include <vector>
#include <windows.h>

namespace ui {
class TForm;
}

namespace ui::win32 {

class TFormPeerWin;

// Deletes a GDI object when it goes (owned handles).
struct TGdiObjectDeleter {
    void operator()(HGDIOBJ object) const { DeleteObject(object); }
};
using TFontHandle = std::unique_ptr<std::remove_pointer_t<HFONT>, TGdiObjectDeleter>;
using TBitmapHandle = std::unique_ptr<std::remove_pointer_t<HBITMAP>, TGdiObjectDeleter>;

// A device context borrowed from a window (or the screen, for null) for the scope's lifetime.
class TWindowDC {
public:
    explicit TWindowDC(HWND hwnd) : hwnd_(hwnd), dc_(GetDC(hwnd)) {}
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

// Base of the peers of child controls: one or more native windows inside the parent's window.
// Mirrors place, visibility and font; the subclasses mirror their own state and turn the
// notifications the parent reflects to them into the portable control's user input.
class TControlPeerWin : public TPeer {
public:
    explicit TControlPeerWin(TControl& control) : control_(control) {}
    ~TControlPeerWin() override;
    TControlPeerWin(const TControlPeerWin&) = delete;
    TControlPeerWin& operator=(const TControlPeerWin&) = delete;

    void Changed(TChange what) override;
    HWND Handle() const { return handle_; }
    TControl& Control() const { return control_; }
    // The native windows of the control, in tab order.
    virtual void AppendHandles(std::vector<HWND>& handles) const { handles.push_back(handle_); }
    // A WM_COMMAND notification code from the control's window.
    virtual void Command(HWND, WORD) {}
    // A WM_NOTIFY from the control's windows; true when handled, with its result.
    virtual bool Notify(const NMHDR&, LRESULT&) { return false; }

    // The peer whose window this is, or null.
    static TControlPeerWin* FromHandle(HWND hwnd);

    // Sets up the window after construction (virtual calls are safe here).
    void Initialise();

protected:
    // Creates a child window of the parent's native window and registers it with this peer.
    HWND CreateChild(const wchar_t* className, DWORD style, DWORD exStyle, const wchar_t* text);
    // Places the windows at the control's physical place.
    virtual void Place(const TBounds& bounds);
    virtual void ApplyFont(HFONT font);
    virtual void ApplyVisible(bool visible);
    // Mirrors the control's whole state (after creation).
    virtual void MirrorState() {}
    TFormPeerWin* FormPeer() const;
    // The DPI of the control's window (96 outside a form).
    int Dpi() const;

    TControl& control_;
    HWND handle_ = nullptr;
    std::vector<HWND> owned_; // every window created, destroyed in reverse order
    TBounds placed_;          // where Place last put the window
};

// The native window of the control's parent (form or panel), or null.
HWND ContainerHandle(const TControl& control);
// Stacks the native windows of the container's children in their stacking order (tab order,
// each label just before the control it names): the dialog manager tabs through siblings in
// stacking order, and screen readers name a field by the label before it.
void StackChildren(const TControl& container);
// Creates the peers of the container's children and of theirs, in stacking order.
void CreateChildPeers(TControl& container);

// Handles what a form or a panel does for the controls inside it: reflects WM_COMMAND and
// WM_NOTIFY to the child's peer, gives labels and check boxes the button-face background.
bool HandleContainerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Design pixels to physical: MulDiv(v, dpi, 96).
int ScaleToDpi(int designPixels, int dpi);
// The window's DPI: the forced one, else the monitor's (per-monitor), else the system's.
int WindowDpi(HWND hwnd);
// The window size for a client size at that DPI.
SIZE WindowSizeForClient(int width, int height, DWORD style, DWORD exStyle, int dpi);
// Declares per-monitor DPI awareness where the manifest has not (test programs).
void EnablePerMonitorDpiAwareness();

// The module all window classes and resources belong to.
HINSTANCE Instance();
// Registers the widget layer's window classes once.
void RegisterWindowClasses();
extern const wchar_t* const cFormClass;
extern const wchar_t* const cPanelClass;
extern const wchar_t* const cImageClass;

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ImageProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FormProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Peers of each kind of control.
std::unique_ptr<TControlPeerWin> CreateLabelPeer(TControl& control);
std::unique_ptr<TControlPeerWin> CreateButtonPeer(TControl& control);
std::unique_ptr<TControlPeerWin> CreateCheckBoxPeer(TControl& control);
std::unique_ptr<TControlPeerWin> CreateComboBoxPeer(TControl& control);
std::unique_ptr<TControlPeerWin> CreateSpinEditPeer(TControl& control);
std::unique_ptr<TControlPeerWin> CreatePanelPeer(TControl& control);
std::unique_ptr<TControlPeerWin> CreateImagePeer(TControl& control);

} // namespace ui::win32
