// What every child control's peer does: create its window inside the parent's, place it in
// physical pixels, give it the form's font at the form's DPI, and find its way back from a
// window handle.
#include "platform/SystemError.h"
#include "translation/Translation.h"
#include "ui/CaptionedControl.h"
#include "ui/Form.h"
#include "ui/win32/FormPeer_win.h"
#include "ui/win32/Theme_win.h"
#include "ui/win32/Win32Peer.h"

#include <stdexcept>

namespace ui::win32 {

void AttachPeer(HWND hwnd, TPeer* peer) {
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(peer));
}

TPeer* WindowPeer(HWND hwnd) {
    return hwnd ? reinterpret_cast<TPeer*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)) : nullptr;
}

TControlPeerWin::~TControlPeerWin() {
    // Messages sent while a window is destroyed no longer reach the peer that is going.
    for (auto it = owned_.rbegin(); it != owned_.rend(); ++it) {
        AttachPeer(*it, nullptr);
        DestroyWindow(*it);
    }
}

TControlPeerWin* TControlPeerWin::FromHandle(HWND hwnd) {
    return dynamic_cast<TControlPeerWin*>(WindowPeer(hwnd));
}

TFormPeerWin* TControlPeerWin::FormPeer() const {
    TForm* form = control_.Form();
    return form ? dynamic_cast<TFormPeerWin*>(form->Peer()) : nullptr;
}

int TControlPeerWin::Dpi() const {
    return control_.Form() ? control_.Form()->Dpi() : cDesignDpi;
}

HWND TControlPeerWin::CreateChild(const wchar_t* className, DWORD style, DWORD exStyle,
                                  const wchar_t* text) {
    HWND parent = ContainerHandle(control_);
    TFormPeerWin* formPeer = FormPeer();
    if (!parent || !formPeer)
        throw std::logic_error("A control's window needs its parent's window first");
    if (control_.Visible())
        style |= WS_VISIBLE;
    // The control's main window is the one Tab stops on, when its kind is a tab stop.
    if (!handle_ && control_.TabStop())
        style |= WS_TABSTOP;
    placed_ = control_.PhysicalBounds();
    const TBounds at = WindowPlace(owned_.size(), placed_);
    // Clipped by its siblings: the controller's focus frame may lie over a control near the
    // focused one.
    HWND hwnd = CreateWindowExW(exStyle, className, text, style | WS_CHILD | WS_CLIPSIBLINGS,
                                at.Left, at.Top, at.Width, at.Height, parent,
                                reinterpret_cast<HMENU>(intptr_t(formPeer->NextControlId())),
                                Instance(), nullptr);
    if (!hwnd)
        // Translators: Message: name of a control, then the system's error text (without its full
        // stop).
        throw std::runtime_error(
            translation::Format("Cannot create the window of %s: %s.",
                                {control_.Name(), platform::LastSystemErrorText()}));
    AttachPeer(hwnd, this);
    owned_.push_back(hwnd);
    if (!handle_)
        handle_ = hwnd;
    return hwnd;
}

void TControlPeerWin::Initialise() {
    if (TFormPeerWin* formPeer = FormPeer())
        ApplyFont(formPeer->FontFor(control_));
    Initialised();
}

void TControlPeerWin::Changed(TChange what) {
    switch (what) {
    case TChange::Bounds:
        Place(control_.PhysicalBounds());
        break;
    case TChange::Font:
    case TChange::Dpi:
        if (TFormPeerWin* formPeer = FormPeer())
            ApplyFont(formPeer->FontFor(control_));
        Place(control_.PhysicalBounds());
        break;
    case TChange::Parent:
        for (HWND hwnd : owned_)
            SetParent(hwnd, ContainerHandle(control_));
        if (control_.Parent())
            StackChildren(*control_.Parent());
        break;
    case TChange::StackingOrder:
        StackChildren(control_);
        break;
    case TChange::Text:
        if (const auto* captioned = dynamic_cast<const TCaptionedControl*>(&control_))
            SetWindowTextW(handle_, captioned->Caption().c_str());
        MirrorChange(what);
        break;
    default:
        MirrorChange(what);
        break;
    }
}

void TControlPeerWin::Place(const TBounds& bounds) {
    if (bounds == placed_)
        return;
    placed_ = bounds;
    for (size_t i = 0; i < owned_.size(); ++i) {
        const TBounds at = WindowPlace(i, bounds);
        SetWindowPos(owned_[i], nullptr, at.Left, at.Top, at.Width, at.Height,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void TControlPeerWin::ApplyFont(TBorrowedFont font) {
    // A window that is not on the screen yet (the form is still hidden) needs no repaint.
    for (HWND hwnd : owned_)
        SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font.Get()), IsWindowVisible(hwnd));
}

HBRUSH TControlPeerWin::OnBackground(HDC dc) {
    const TTheme& theme = Theme();
    SetBkColor(dc, ColorRef(theme.Palette.Background));
    SetTextColor(dc, ColorRef(theme.Palette.Text));
    return theme.Background.Get();
}

HBRUSH TControlPeerWin::OnSurface(HDC dc) {
    const TTheme& theme = Theme();
    if (!theme.Dark)
        return nullptr;
    SetBkColor(dc, ColorRef(theme.Palette.Surface));
    SetTextColor(dc, ColorRef(theme.Palette.Text));
    return theme.Surface.Get();
}

HWND ContainerHandle(const TControl& control) {
    TControl* parent = control.Parent();
    if (!parent)
        return nullptr;
    auto* container = dynamic_cast<TNativeContainer*>(parent->Peer());
    return container ? container->Handle() : nullptr;
}

void StackChildren(const TControl& container) {
    HWND previous = HWND_TOP;
    for (TControl* child : container.ChildrenInStackingOrder()) {
        auto* peer = dynamic_cast<TControlPeerWin*>(child->Peer());
        if (!peer)
            continue;
        std::vector<HWND> handles;
        peer->AppendHandles(handles);
        for (HWND hwnd : handles) {
            SetWindowPos(hwnd, previous, 0, 0, 0, 0,
                         SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
            previous = hwnd;
        }
    }
}

void CreateChildPeers(TControl& container) {
    // Each new child window goes below its elder siblings: created in stacking order, the
    // children need no restacking.
    for (TControl* child : container.ChildrenInStackingOrder()) {
        std::unique_ptr<TControlPeerWin> peer = CreatePeerFor(*child);
        TControlPeerWin& created = *peer;
        child->SetPeer(std::move(peer));
        created.Initialise();
        CreateChildPeers(*child);
    }
}

namespace {

// The peer of a window inside the container, or null. A notification names its sender, which may
// be any window: only the container's own children are answered, so a window elsewhere (another
// container's control, another program's window, whose slot holds no peer of ours) is never
// taken for one. This checks the sender only: a WM_NOTIFY's header is read where its pointer
// points, as in any window procedure, so it guards against a wrong window, not a bad pointer.
TControlPeerWin* ChildPeer(HWND container, HWND child) {
    if (!child || GetAncestor(child, GA_PARENT) != container)
        return nullptr;
    return TControlPeerWin::FromHandle(child);
}

} // namespace

bool HandleContainerMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                            LRESULT& result) {
    switch (message) {
    case WM_COMMAND:
        if (TControlPeerWin* peer = ChildPeer(hwnd, reinterpret_cast<HWND>(lParam))) {
            peer->Command(reinterpret_cast<HWND>(lParam), HIWORD(wParam));
            result = 0;
            return true;
        }
        return false;
    case WM_NOTIFY: {
        if (!lParam)
            return false;
        const NMHDR& header = *reinterpret_cast<const NMHDR*>(lParam);
        if (TControlPeerWin* peer = ChildPeer(hwnd, header.hwndFrom))
            return peer->Notify(header, result);
        return false;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX: {
        TControlPeerWin* peer = ChildPeer(hwnd, reinterpret_cast<HWND>(lParam));
        HBRUSH brush = peer ? peer->ControlColours(reinterpret_cast<HDC>(wParam)) : nullptr;
        result = reinterpret_cast<LRESULT>(brush);
        return brush != nullptr;
    }
    case WM_ERASEBKGND:
        EraseWithBackground(hwnd, reinterpret_cast<HDC>(wParam));
        result = 1;
        return true;
    default:
        return false;
    }
}

} // namespace ui::win32
