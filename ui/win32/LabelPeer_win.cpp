#include "ui/Label.h"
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
        CreateChild(L"STATIC", SS_LEFT | SS_NOPREFIX, 0, label_.Caption().c_str());
    }

protected:
    // The caption, and the size it needs.
    void MirrorState() override {
        SetWindowTextW(handle_, label_.Caption().c_str());
        Place(label_.PhysicalBounds());
    }

    void MirrorChange(TChange what) override {
        if (what == TChange::Text)
            MirrorState();
    }

    void ApplyFont(TBorrowedFont font) override {
        font_ = font;
        TControlPeerWin::ApplyFont(font);
    }

    void Place(const TBounds& bounds) override {
        TBounds placed = bounds;
        if (label_.AutoSize) {
            SIZE text = TextExtent();
            if (text.cx > placed.Width) {
                if (label_.Anchors.Right && !label_.Anchors.Left)
                    placed.Left -= text.cx - placed.Width;
                placed.Width = text.cx;
            }
            placed.Height = std::max<int>(placed.Height, text.cy);
        }
        TControlPeerWin::Place(placed);
    }

private:
    SIZE TextExtent() const {
        SIZE size{0, 0};
        TWindowDC dc(handle_);
        TSelectedObject font(dc.Get(), (font_ ? font_ : StockGuiFont()).Get());
        const std::wstring& text = label_.Caption();
        GetTextExtentPoint32W(dc.Get(), text.c_str(), int(text.size()), &size);
        if (text.empty()) {
            TEXTMETRICW metrics{};
            GetTextMetricsW(dc.Get(), &metrics);
            size.cy = metrics.tmHeight;
        }
        return size;
    }

    TLabel& label_;
    TBorrowedFont font_;
};

} // namespace

std::unique_ptr<TControlPeerWin> CreateLabelPeer(TControl& control) {
    return std::make_unique<TLabelPeer>(control);
}

} // namespace ui::win32
