#include "ui/CheckBox.h"
#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Theme_win.h"
#include "ui/win32/Win32Peer.h"

#include <algorithm>
#include <commctrl.h>

namespace ui::win32 {

namespace {

// A check box. The native box toggles itself on a click; the portable box takes the new state
// and decides whether its click event fires. Setting the state by code sends no notification.
// In the dark theme it paints itself from the palette: a themed box ignores the text colours.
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

    // In the dark theme the whole of it is painted from the palette.
    bool Notify(const NMHDR& header, LRESULT& result) override {
        return Theme().Dark && PaintWholeButton(header, result, [this](HDC dc) { Paint(dc); });
    }

protected:
    void MirrorChange(TChange what) override {
        if (what == TChange::Checked)
            ShowChecked();
    }

private:
    void Paint(HDC dc) const {
        const TPalette& colours = Theme().Palette;
        const int dpi = Dpi();
        RECT client{};
        GetClientRect(handle_, &client);
        FillSolid(dc, client, colours.Background);
        const int size = ScaleForDpi(cCheckBoxSize, dpi);
        const int top = (client.bottom - size) / 2;
        const RECT box{0, top, size, top + size};
        const bool enabled = IsWindowEnabled(handle_);
        // The native state, which the system would draw: a click has changed it already.
        if (SendMessageW(handle_, BM_GETCHECK, 0, 0) == BST_CHECKED) {
            FillSolid(dc, box, enabled ? colours.Accent : colours.Border);
            DrawTick(dc, box, colours.Background);
        } else {
            FillSolid(dc, box, colours.Surface);
            FrameSolid(dc, box, colours.Border);
        }
        const RECT caption{ScaleForDpi(cCheckBoxTextOffset, dpi), 0, client.right, client.bottom};
        RECT text = DrawWindowText(handle_, dc, caption, DT_LEFT,
                                   enabled ? colours.Text : colours.DimmedText);
        // As the system's box: the frame one pixel around the caption, inside the window.
        InflateRect(&text, 1, 1);
        IntersectRect(&text, &text, &client);
        DrawFocusCue(handle_, dc, text);
    }

    // A tick across the box (placed in design pixels of the box): a short stroke down, a long one
    // up to the right.
    static void DrawTick(HDC dc, const RECT& box, TColor color) {
        const int size = box.right - box.left;
        const auto at = [&](int x, int y) {
            return POINT{box.left + size * x / cCheckBoxSize, box.top + size * y / cCheckBoxSize};
        };
        const POINT tick[] = {at(3, 7), at(5, 9), at(10, 4)};
        TGdiObject<HPEN> pen(CreatePen(PS_SOLID, std::max(2, size / 6), ColorRef(color)));
        TSelectedObject selected(dc, pen.Get());
        Polyline(dc, tick, 3);
    }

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
