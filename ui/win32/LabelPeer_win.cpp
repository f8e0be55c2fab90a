#include "ui/Label.h"
#include "ui/win32/FormPeer_win.h"
#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Win32Peer.h"

#include <algorithm>

namespace ui::win32 {

namespace {

// A STATIC text. An auto-sized label grows to its text in the current font, so that no caption
// is clipped at any DPI; a right-anchored one grows to the left.
class TLabelPeer : public TControlPeerWin {
public:
    explicit TLabelPeer(TControl& control)
        : TControlPeerWin(control), label_(static_cast<TLabel&>(control)) {
        if (TFormPeerWin* formPeer = FormPeer())
            font_ = formPeer->FontFor(control);
        CreateChild(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, label_.Caption().c_str(),
                    Fitted(label_.PhysicalBounds()));
    }

protected:
    // The size a new caption needs.
    void MirrorChange(TChange what) override {
        if (what == TChange::Text)
            Place(label_.PhysicalBounds());
    }

    void ApplyFont(TBorrowedFont font) override {
        font_ = font;
        TControlPeerWin::ApplyFont(font);
    }

    void Place(const TBounds& bounds) override { TControlPeerWin::Place(Fitted(bounds)); }

private:
    // The place, grown to the caption in the label's font when it sizes itself.
    TBounds Fitted(TBounds bounds) const {
        if (!label_.AutoSize())
            return bounds;
        SIZE text{0, 0};
        if (TFormPeerWin* formPeer = FormPeer())
            text = formPeer->TextExtent(font_ ? font_ : StockGuiFont(), label_.Caption());
        if (text.cx > bounds.Width) {
            if (label_.Anchors().Right && !label_.Anchors().Left)
                bounds.Left -= text.cx - bounds.Width;
            bounds.Width = text.cx;
        }
        bounds.Height = std::max<int>(bounds.Height, text.cy);
        return bounds;
    }

    TLabel& label_;
    TBorrowedFont font_;
};

} // namespace

std::unique_ptr<TControlPeerWin> CreateLabelPeer(TControl& control) {
    return std::make_unique<TLabelPeer>(control);
}

} // namespace ui::win32
