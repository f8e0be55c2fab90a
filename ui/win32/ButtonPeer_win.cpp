#include "ui/Button.h"
#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Theme_win.h"
#include "ui/win32/Win32Peer.h"

#include <commctrl.h>

namespace ui::win32 {

namespace {

// A push button; the default one has the default style, and a click is the control's Click. In
// the dark theme it paints itself from the palette: a themed button ignores the text colours.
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

    // In the dark theme the whole of it is painted from the palette.
    bool Notify(const NMHDR& header, LRESULT& result) override {
        return Theme().Dark && PaintWholeButton(header, result, [this](HDC dc) { Paint(dc); });
    }

protected:
    void MirrorChange(TChange what) override {
        if (what == TChange::Default)
            ShowStyle();
    }

private:
    void Paint(HDC dc) const {
        const TPalette& colours = Theme().Palette;
        const int dpi = Dpi();
        RECT client{};
        GetClientRect(handle_, &client);
        FillSolid(dc, client, colours.Background);
        RECT face = client;
        InflateRect(&face, -ScaleForDpi(1, dpi), -ScaleForDpi(1, dpi));
        const bool pushed = SendMessageW(handle_, BM_GETSTATE, 0, 0) & BST_PUSHED;
        FillSolid(dc, face, pushed ? colours.Border : colours.Surface);
        // The window's style, not the control's choice: in a window the dialog manager runs,
        // the focused push button takes the default style while it has the focus.
        const bool isDefault =
            (GetWindowLongPtrW(handle_, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON;
        FrameSolid(dc, face, isDefault ? colours.Accent : colours.Border);
        const bool enabled = IsWindowEnabled(handle_);
        DrawWindowText(handle_, dc, face, DT_CENTER, enabled ? colours.Text : colours.DimmedText);
        RECT cue = face;
        InflateRect(&cue, -ScaleForDpi(2, dpi), -ScaleForDpi(2, dpi));
        DrawFocusCue(handle_, dc, cue);
    }

    DWORD Style() const { return button_.Default() ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON; }
    void ShowStyle() { SendMessageW(handle_, BM_SETSTYLE, Style(), TRUE); }

    TButton& button_;
};

} // namespace

std::unique_ptr<TControlPeerWin> CreateButtonPeer(TControl& control) {
    return std::make_unique<TButtonPeer>(control);
}

} // namespace ui::win32
