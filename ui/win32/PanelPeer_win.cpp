#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Theme_win.h"
#include "ui/win32/Win32Peer.h"

namespace ui::win32 {

namespace {

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

const wchar_t* PanelClass() {
    static const std::wstring name =
        RegisterOwnClass(L"Panel", PanelProc, nullptr); // the theme's background
    return name.c_str();
}

// A container window: its children take part in the form's tab order, and their notifications
// reach their peers as a form's do. It draws the raised edge of a panel.
class TPanelPeer : public TControlPeerWin, public TNativeContainer {
public:
    explicit TPanelPeer(TControl& control) : TControlPeerWin(control) {
        CreateChild(PanelClass(), WS_CLIPCHILDREN, WS_EX_CONTROLPARENT, L"");
    }
    HWND Handle() const override { return handle_; }
    HBRUSH ControlColours(HDC dc) override { return OnBackground(dc); }
};

LRESULT CALLBACK PanelProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return Guarded([&]() -> LRESULT {
        LRESULT result = 0;
        if (HandleContainerMessage(hwnd, message, wParam, lParam, result))
            return result;
        if (message == WM_PAINT) {
            TPaintDC dc(hwnd);
            RECT client;
            GetClientRect(hwnd, &client);
            // The system's raised edge; in the dark, a plain one in the palette's edge colour.
            if (Theme().Dark)
                FrameSolid(dc.Get(), client, Theme().Palette.Border);
            else
                DrawEdge(dc.Get(), &client, BDR_RAISEDINNER, BF_RECT);
            return 0;
        }
        return DefWindowProcW(hwnd, message, wParam, lParam);
    });
}

} // namespace

std::unique_ptr<TControlPeerWin> CreatePanelPeer(TControl& control) {
    return std::make_unique<TPanelPeer>(control);
}

} // namespace ui::win32
