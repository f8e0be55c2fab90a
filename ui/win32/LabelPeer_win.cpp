#include "ui/Label.h"
#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Win32Peer.h"

namespace ui::win32 {

namespace {

// A STATIC text at the label's place, which the label itself fits to its caption (TLabel::Fit),
// so that no caption is clipped at any DPI.
class TLabelPeer : public TControlPeerWin {
public:
    explicit TLabelPeer(TControl& control) : TControlPeerWin(control) {
        CreateChild(L"STATIC", SS_LEFT | SS_NOPREFIX, 0,
                    static_cast<TLabel&>(control).Caption().c_str());
    }

    HBRUSH ControlColours(HDC dc) override { return OnBackground(dc); }
};

} // namespace

std::unique_ptr<TControlPeerWin> CreateLabelPeer(TControl& control) {
    return std::make_unique<TLabelPeer>(control);
}

} // namespace ui::win32
