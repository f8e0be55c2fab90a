#include "ui/Application.h"
#include "ui/SpinEdit.h"
#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Theme_win.h"
#include "ui/win32/Win32Peer.h"

#include <algorithm>
#include <commctrl.h>

namespace ui::win32 {

namespace {

constexpr size_t cArrowsWindow = 1; // the edit is made first, then the arrows

// An EDIT with an up-down control beside it. The portable field owns value and events: the
// edit's own echo of a text set by code is ignored by the field, rejected characters and Enter
// follow the field's typing rule (Enter reaches the field past the dialog manager), and the
// arrows and the Up/Down keys step the field instead of the up-down's own position. In the dark
// theme the edit's frame and the arrows are painted from the palette: themed, they ignore the
// text colours.
class TSpinEditPeer : public TControlPeerWin {
public:
    explicit TSpinEditPeer(TControl& control)
        : TControlPeerWin(control), spin_(static_cast<TSpinEdit&>(control)) {
        edit_ = CreateChild(L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, spin_.Text().c_str());
        arrows_ = CreateChild(UPDOWN_CLASSW, UDS_NOTHOUSANDS, 0, L"");
        // An up-down control sizes itself to its own default width when it is made.
        const TBounds arrows = WindowPlace(cArrowsWindow, placed_);
        RECT made{};
        GetClientRect(arrows_, &made);
        if (made.right != arrows.Width || made.bottom != arrows.Height)
            SetWindowPos(arrows_, nullptr, 0, 0, arrows.Width, arrows.Height,
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        // A range wide enough that both arrows always report a step.
        SendMessageW(arrows_, UDM_SETRANGE32, WPARAM(-1000000), LPARAM(1000000));
        SendMessageW(arrows_, UDM_SETPOS32, 0, 0);
        // The edit's keys go to the field first; the edit finds its peer as every window does.
        SetWindowSubclass(edit_, EditProc, 1, 0);
        SetWindowSubclass(arrows_, ArrowsProc, 1, 0);
    }

    ~TSpinEditPeer() override {
        RemoveWindowSubclass(arrows_, ArrowsProc, 1);
        RemoveWindowSubclass(edit_, EditProc, 1);
    }

    void AppendHandles(std::vector<HWND>& handles) const override {
        handles.push_back(edit_);
        handles.push_back(arrows_);
    }

    void Command(HWND hwnd, WORD code) override {
        if (hwnd == edit_ && code == EN_CHANGE)
            spin_.UserEdited(WindowText());
    }

    HBRUSH ControlColours(HDC dc) override { return OnSurface(dc); }

    bool Notify(const NMHDR& header, LRESULT& result) override {
        if (header.hwndFrom != arrows_ || header.code != UDN_DELTAPOS)
            return false;
        const auto& delta = reinterpret_cast<const NMUPDOWN&>(header);
        Step(delta.iDelta > 0);
        result = 1; // the up-down keeps its own position
        return true;
    }

protected:
    // The text, unless the edit shows it already (the user's own typing).
    void MirrorChange(TChange what) override {
        if (what == TChange::Text && WindowText() != spin_.Text())
            SetWindowTextW(edit_, spin_.Text().c_str());
    }

    void ApplyFont(TBorrowedFont font) override {
        TControlPeerWin::ApplyFont(font);
        // Narrow fields: the digits get the room, not the margins.
        const int margin = ScaleForDpi(1, Dpi());
        SendMessageW(edit_, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN,
                     MAKELPARAM(margin, margin));
    }

    // The field's place split: the edit, then the arrows at its right.
    TBounds WindowPlace(size_t window, const TBounds& bounds) const override {
        const int arrows =
            std::min(ScaleForDpi(cSpinArrowsWidth, Dpi()), std::max(bounds.Width, 0));
        TBounds at = bounds;
        if (window == cArrowsWindow) {
            at.Left += bounds.Width - arrows;
            at.Width = arrows;
        } else {
            at.Width -= arrows;
        }
        return at;
    }

private:
    std::wstring WindowText() const {
        std::wstring text(size_t(GetWindowTextLengthW(edit_)) + 1, L'\0');
        text.resize(size_t(GetWindowTextW(edit_, text.data(), int(text.size()))));
        return text;
    }

    void Step(bool up) {
        Application().Dispatch([this, up] { up ? spin_.StepUp() : spin_.StepDown(); });
    }

    // The edit's sunken frame in the dark theme: a one-pixel edge (the accent's while focused) and
    // the surface inside it up to the text.
    static void PaintEditFrame(HWND edit, HDC dc) {
        RECT window{};
        GetWindowRect(edit, &window);
        POINT client{0, 0};
        ClientToScreen(edit, &client);
        const int frame = client.x - window.left;
        RECT whole{0, 0, window.right - window.left, window.bottom - window.top};
        const TPalette& colours = Theme().Palette;
        FrameSolid(dc, whole, GetFocus() == edit ? colours.Accent : colours.Border);
        if (frame > 1) {
            InflateRect(&whole, -1, -1);
            FrameSolid(dc, whole, colours.Surface, frame - 1);
        }
    }

    // The arrows in the dark theme: each half edged on the surface with its triangle, the half
    // being pressed (the mouse held down on it and still over it) in the edge's colour.
    void PaintArrows(HDC dc) const {
        const TPalette& colours = Theme().Palette;
        RECT client{};
        GetClientRect(arrows_, &client);
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(arrows_, &cursor);
        const bool held = GetCapture() == arrows_;
        const TColor glyph = IsWindowEnabled(arrows_) ? colours.Text : colours.DimmedText;
        const int middle = client.bottom / 2;
        const RECT halves[] = {{0, 0, client.right, middle},
                               {0, middle, client.right, client.bottom}};
        for (const RECT& half : halves) {
            const bool pressed = held && PtInRect(&half, cursor);
            FillSolid(dc, half, pressed ? colours.Border : colours.Surface);
            FrameSolid(dc, half, colours.Border);
            FillArrow(dc, half, &half == &halves[0], ScaleForDpi(7, Dpi()), glyph);
        }
    }

    static LRESULT CALLBACK ArrowsProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                       UINT_PTR, DWORD_PTR) {
        auto* self = static_cast<TSpinEditPeer*>(WindowPeer(hwnd));
        if (!self || !Theme().Dark)
            return DefSubclassProc(hwnd, message, wParam, lParam);
        switch (message) {
        case WM_PAINT:
        case WM_PRINTCLIENT:
            PaintWhole(hwnd, wParam, [self](HDC dc) { self->PaintArrows(dc); });
            return 0;
        case WM_ERASEBKGND:
            return 1; // the arrows are painted whole
        default:
            return DefSubclassProc(hwnd, message, wParam, lParam);
        }
    }

    static LRESULT CALLBACK EditProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR) {
        // Only this peer subclasses an edit: no type check on every message.
        auto* self = static_cast<TSpinEditPeer*>(WindowPeer(hwnd));
        if (!self)
            return DefSubclassProc(hwnd, message, wParam, lParam);
        switch (message) {
        case WM_NCPAINT:
            if (!Theme().Dark)
                break;
            PaintEditFrame(hwnd, TWindowDC(hwnd, /*whole=*/true).Get());
            return 0;
        case WM_PRINT:
            // A picture of the window (PrintWindow) shows the frame the screen shows.
            if (Theme().Dark && (lParam & PRF_NONCLIENT)) {
                const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
                PaintEditFrame(hwnd, reinterpret_cast<HDC>(wParam));
                return result;
            }
            break;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            if (Theme().Dark) {
                // The frame's edge shows the focus.
                const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
                PaintEditFrame(hwnd, TWindowDC(hwnd, /*whole=*/true).Get());
                return result;
            }
            break;
        case WM_GETDLGCODE:
            // Enter is the field's to judge: the dialog manager of the window's message loop
            // would take it first and, in a window without a default button, drop it silently
            // instead of refusing it with a beep.
            if (const auto* key = reinterpret_cast<const MSG*>(lParam);
                key && key->message == WM_KEYDOWN && key->wParam == VK_RETURN)
                return DefSubclassProc(hwnd, message, wParam, lParam) | DLGC_WANTALLKEYS;
            break;
        case WM_CHAR:
            if (!TSpinEdit::AcceptsChar(wchar_t(wParam))) {
                // The field's own rule for keys the edit must not see: a rejected character
                // beeps; Enter presses the window's default button, or beeps where there is
                // none.
                return Guarded([&] {
                    self->spin_.UserType(wchar_t(wParam));
                    return LRESULT(0);
                });
            }
            break;
        case WM_KEYDOWN:
            if (wParam == VK_UP || wParam == VK_DOWN) {
                return Guarded([&] {
                    self->Step(wParam == VK_UP);
                    return LRESULT(0);
                });
            }
            break;
        default:
            break;
        }
        return DefSubclassProc(hwnd, message, wParam, lParam);
    }

    TSpinEdit& spin_;
    HWND edit_ = nullptr;
    HWND arrows_ = nullptr;
};

} // namespace

std::unique_ptr<TControlPeerWin> CreateSpinEditPeer(TControl& control) {
    return std::make_unique<TSpinEditPeer>(control);
}

} // namespace ui::win32
