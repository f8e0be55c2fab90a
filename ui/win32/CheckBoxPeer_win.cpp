#include "ui/CheckBox.h"
#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Win32Peer.h"

namespace ui::win32 {

namespace {

// A check box. The native box toggles itself on a click; the portable box takes the new state
// and decides whether its click event fires. Setting the state by code sends no notification.
class TCheckBoxPeer : public TControlPeerWin {
public:
    explicit TCheckBoxPeer(TControl& control)
        : TControlPeerWin(control), box_(static_cast<TCheckBox&>(control)) {
        CreateChild(L"BUTTON", BS_AUTOCHECKBOX, 0, box_.Caption().c_str());
        if (box_.Checked())
            ShowChecked();
    }

    void Command(HWND, WORD code) override {
        if (code == BN_CLICKED)
            box_.SetChecked(SendMessageW(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED);
    }

    HBRUSH ControlColours(HDC dc) override { return OnBackground(dc); }

protected:
    void MirrorChange(TChange what) override {
        if (what == TChange::Checked)
            ShowChecked();
    }

private:
    void ShowChecked() {
        SendMessageW(handle_, BM_SETCHECK, box_.Checked() ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    TCheckBox& box_;
};

} // namespace

std::unique_ptr<TControlPeerWin> CreateCheckBoxPeer(TControl& control) {
    return std::make_unique<TCheckBoxPeer>(control);
}

} // namespace ui::win32
