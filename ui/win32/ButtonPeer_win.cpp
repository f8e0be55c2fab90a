#include "ui/Button.h"
#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Win32Peer.h"

namespace ui::win32 {

namespace {

// A push button; the default one has the default style, and a click is the control's Click.
class TButtonPeer : public TControlPeerWin {
public:
    explicit TButtonPeer(TControl& control)
        : TControlPeerWin(control), button_(static_cast<TButton&>(control)) {
        CreateChild(L"BUTTON", Style(), 0, button_.Caption().c_str());
    }

    void Command(HWND, WORD code) override {
        if (code == BN_CLICKED)
            button_.Click();
    }

    // The corners around the button are the window's background.
    HBRUSH ControlColours(HDC dc) override { return OnBackground(dc); }

protected:
    void MirrorChange(TChange what) override {
        if (what == TChange::Default)
            ShowStyle();
    }

private:
    DWORD Style() const { return button_.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }
    void ShowStyle() { SendMessageW(handle_, BM_SETSTYLE, Style(), TRUE); }

    TButton& button_;
};

} // namespace

std::unique_ptr<TControlPeerWin> CreateButtonPeer(TControl& control) {
    return std::make_unique<TButtonPeer>(control);
}

} // namespace ui::win32
