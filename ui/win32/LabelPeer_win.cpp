#include "ui/Label.h"
#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Win32Peer.h"

namespace ui::win32 {

namespace {

// A STATIC text at the label's place, which the label itself fits to its caption (TLabel::Fit),
// so that no caption is clipped at any DPI.
class TLabelPeer : public TControlPeerWin {
public:
    explicit TLabelPeer(TControl& control)
        : TControlPeerWin(control), label_(static_cast<TLabel&>(control)) {
        CreateChild(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, label_.Caption().c_str());
    }

private:
    TLabel& label_;
};

} // namespace

std::unique_ptr<TControlPeerWin> CreateLabelPeer(TControl& control) {
    return std::make_unique<TLabelPeer>(control);
}

} // namespace ui::win32
