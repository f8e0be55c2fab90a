#include "ui/ComboBox.h"
#include "ui/PadInput.h"
#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Theme_win.h"
#include "ui/win32/Win32Peer.h"

#include <algorithm>
#include <commctrl.h>
#include <string>

namespace ui::win32 {

namespace {

// A drop-down list without free text. Its window's height includes the opened list. In the dark
// theme it paints its closed face and its open list itself: the themed face and its arrow ignore
// the text colours, and the list marks its choice in the system's highlight colours.
class TComboBoxPeer : public TControlPeerWin {
public:
    explicit TComboBoxPeer(TControl& control)
        : TControlPeerWin(control), combo_(static_cast<TComboBox&>(control)) {
        CreateChild(L"COMBOBOX", WS_VSCROLL | CBS_DROPDOWNLIST, 0, L"");
        // The combo finds its peer as every window does; its list, a window the combo made, is
        // given the peer with its subclass.
        SetWindowSubclass(handle_, ComboProc, 1, 0);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        if (GetComboBoxInfo(handle_, &info) && info.hwndList) {
            list_ = info.hwndList;
            SetWindowSubclass(list_, ListProc, 1, reinterpret_cast<DWORD_PTR>(this));
        }
    }

    ~TComboBoxPeer() override {
        if (list_)
            RemoveWindowSubclass(list_, ListProc, 1);
        RemoveWindowSubclass(handle_, ComboProc, 1);
    }

    void Command(HWND, WORD code) override {
        switch (code) {
        case CBN_SELCHANGE:
            combo_.UserSelect(Selected());
            break;
        case CBN_DROPDOWN:
            selectedBeforeOpening_ = Selected();
            combo_.UserDroppedDown(true);
            break;
        case CBN_CLOSEUP:
            combo_.UserDroppedDown(false);
            break;
        default:
            break;
        }
    }

    HBRUSH ControlColours(HDC dc) override { return OnSurface(dc); }

    // The open list is a window of its own, which the form's repaint does not reach.
    void ThemeChanged() override {
        if (list_ && IsWindowVisible(list_))
            RedrawWindow(list_, nullptr, nullptr,
                         RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    }

    // The open list takes the keys it already understands: the arrows move the choice, Enter
    // takes it and Escape closes the list; the choice before opening then stays, also where the
    // arrows have changed the selection already. Every other button waits until it is closed.
    bool PadPressWhileOpen(TPadButton button) override {
        if (!SendMessageW(handle_, CB_GETDROPPEDSTATE, 0, 0))
            return false;
        switch (button) {
        case TPadButton::Up:
            Key(VK_UP);
            break;
        case TPadButton::Down:
            Key(VK_DOWN);
            break;
        case TPadButton::A:
            Key(VK_RETURN);
            break;
        case TPadButton::B: {
            const int before = selectedBeforeOpening_;
            Key(VK_ESCAPE);
            if (SendMessageW(handle_, CB_GETDROPPEDSTATE, 0, 0))
                SendMessageW(handle_, CB_SHOWDROPDOWN, FALSE, 0);
            if (Selected() != before) {
                SendMessageW(handle_, CB_SETCURSEL, WPARAM(before), 0);
                combo_.UserSelect(before);
            }
            break;
        }
        default:
            break;
        }
        return true;
    }

protected:
    // A new list is empty with nothing selected.
    void Initialised() override {
        AddItems();
        if (combo_.ItemIndex() >= 0)
            ShowSelection();
    }

    void MirrorChange(TChange what) override {
        if (what == TChange::DroppedDown &&
            bool(SendMessageW(handle_, CB_GETDROPPEDSTATE, 0, 0)) != combo_.DroppedDown())
            SendMessageW(handle_, CB_SHOWDROPDOWN, combo_.DroppedDown(), 0);
        if (what == TChange::Items)
            FillItems();
        if (what == TChange::Items || what == TChange::Selection)
            ShowSelection();
    }

    // The window's place: the closed box and the opened list below it.
    TBounds WindowPlace(size_t, const TBounds& bounds) const override {
        TBounds withList = bounds;
        withList.Height += ScaleForDpi(240, Dpi());
        return withList;
    }

private:
    int Selected() const { return int(SendMessageW(handle_, CB_GETCURSEL, 0, 0)); }
    void Key(WPARAM key) {
        SendMessageW(handle_, WM_KEYDOWN, key, 1);
        SendMessageW(handle_, WM_KEYUP, key, 1 | (1u << 30) | (1u << 31));
    }

    void ShowSelection() { SendMessageW(handle_, CB_SETCURSEL, WPARAM(combo_.ItemIndex()), 0); }

    void FillItems() {
        SendMessageW(handle_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(handle_, CB_RESETCONTENT, 0, 0);
        AddItems();
        SendMessageW(handle_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(handle_, nullptr, TRUE);
    }

    void AddItems() {
        for (const std::wstring& item : combo_.Items())
            SendMessageW(handle_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
    }

    // The closed face in the dark theme: the surface in an edge (the accent's while focused),
    // the chosen item with the focus cue while focused and closed, and the arrow where the
    // system puts its drop button.
    void Paint(HDC dc) const {
        const TPalette& colours = Theme().Palette;
        const int dpi = Dpi();
        RECT client{};
        GetClientRect(handle_, &client);
        COMBOBOXINFO info{};
        info.cbSize = sizeof(info);
        GetComboBoxInfo(handle_, &info);
        const bool focused = GetFocus() == handle_;
        const bool enabled = IsWindowEnabled(handle_);
        FillSolid(dc, client, colours.Surface);
        FrameSolid(dc, client, focused ? colours.Accent : colours.Border);
        const int buttonWidth = info.rcButton.right - info.rcButton.left;
        const RECT button{client.right - 1 - buttonWidth, 1, client.right - 1, client.bottom - 1};
        FillArrow(dc, button, false, ScaleForDpi(9, dpi),
                  enabled ? colours.Text : colours.DimmedText);
        RECT text{1, 1, button.left, client.bottom - 1};
        InflateRect(&text, -ScaleForDpi(2, dpi), -ScaleForDpi(2, dpi));
        const RECT cue = text;
        text.left += ScaleForDpi(2, dpi);
        // The text stays inside its area, as the system's does, however long the item.
        const int saved = SaveDC(dc);
        IntersectClipRect(dc, text.left, text.top, text.right, text.bottom);
        DrawWindowText(handle_, dc, text, DT_LEFT, enabled ? colours.Text : colours.DimmedText);
        RestoreDC(dc, saved);
        if (focused && !SendMessageW(handle_, CB_GETDROPPEDSTATE, 0, 0))
            DrawFocusCue(handle_, dc, cue);
    }

    // The open list in the dark theme: the items on the surface, the chosen one on the accent.
    void PaintList(HDC dc) const {
        const TPalette& colours = Theme().Palette;
        RECT client{};
        GetClientRect(list_, &client);
        FillSolid(dc, client, colours.Surface);
        const auto font = reinterpret_cast<HFONT>(SendMessageW(list_, WM_GETFONT, 0, 0));
        TSelectedObject selected(dc, font ? font : StockGuiFont().Get());
        const int mode = SetBkMode(dc, TRANSPARENT);
        const int count = int(SendMessageW(list_, LB_GETCOUNT, 0, 0));
        const int chosen = int(SendMessageW(list_, LB_GETCURSEL, 0, 0));
        const int margin = ScaleForDpi(2, Dpi());
        for (int i = int(SendMessageW(list_, LB_GETTOPINDEX, 0, 0)); i >= 0 && i < count; ++i) {
            RECT item{};
            if (SendMessageW(list_, LB_GETITEMRECT, WPARAM(i), reinterpret_cast<LPARAM>(&item)) ==
                    LB_ERR ||
                item.top >= client.bottom)
                break;
            std::wstring text(size_t(SendMessageW(list_, LB_GETTEXTLEN, WPARAM(i), 0)) + 1, L'\0');
            text.resize(size_t(std::max<LRESULT>(
                SendMessageW(list_, LB_GETTEXT, WPARAM(i), reinterpret_cast<LPARAM>(text.data())),
                0)));
            if (i == chosen)
                FillSolid(dc, item, colours.Accent);
            SetTextColor(dc, ColorRef(i == chosen ? colours.Background : colours.Text));
            item.left += margin;
            DrawTextW(dc, text.c_str(), int(text.size()), &item,
                      DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
        SetBkMode(dc, mode);
    }

    void PaintNow() const {
        TWindowDC dc(handle_);
        Paint(dc.Get());
    }

    static LRESULT CALLBACK ComboProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                      UINT_PTR, DWORD_PTR) {
        // Only this peer subclasses a combo: no type check on every message.
        auto* self = static_cast<TComboBoxPeer*>(WindowPeer(hwnd));
        if (!self || !Theme().Dark)
            return DefSubclassProc(hwnd, message, wParam, lParam);
        switch (message) {
        case WM_PAINT:
        case WM_PRINTCLIENT:
            PaintWhole(hwnd, wParam, [self](HDC dc) { self->Paint(dc); });
            return 0;
        case WM_ERASEBKGND:
            return 1; // the face is painted whole
        case WM_CTLCOLORLISTBOX:
            // The open list asks the combo, which would ask its container for a list it does not
            // know.
            return reinterpret_cast<LRESULT>(OnSurface(reinterpret_cast<HDC>(wParam)));
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
        case WM_KEYDOWN:
        case WM_CHAR:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_MOUSEWHEEL:
        case WM_COMMAND:
        case WM_ENABLE:
        case CB_SETCURSEL:
        case CB_SHOWDROPDOWN: {
            // The combo paints parts of its face at once on these, in the system's colours: ours
            // follows at once, before the screen shows the difference.
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            if (IsWindowVisible(hwnd))
                self->PaintNow();
            return result;
        }
        default:
            return DefSubclassProc(hwnd, message, wParam, lParam);
        }
    }

    static LRESULT CALLBACK ListProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                     UINT_PTR, DWORD_PTR peer) {
        auto* self = reinterpret_cast<TComboBoxPeer*>(peer);
        if (!Theme().Dark)
            return DefSubclassProc(hwnd, message, wParam, lParam);
        switch (message) {
        case WM_PAINT:
        case WM_PRINTCLIENT:
            PaintWhole(hwnd, wParam, [self](HDC dc) { self->PaintList(dc); });
            return 0;
        case WM_ERASEBKGND:
            return 1; // the list is painted whole
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_KEYDOWN:
        case WM_CHAR:
        case WM_MOUSEWHEEL:
        case WM_VSCROLL:
        case WM_TIMER:
        case LB_SETCURSEL:
        case LB_SETTOPINDEX: {
            // The list paints the item it moves its choice to at once, in the system's
            // highlight: it is painted again at once when the choice or its first item shown
            // changed.
            const LRESULT chosen = SendMessageW(hwnd, LB_GETCURSEL, 0, 0);
            const LRESULT top = SendMessageW(hwnd, LB_GETTOPINDEX, 0, 0);
            const LRESULT result = DefSubclassProc(hwnd, message, wParam, lParam);
            if (IsWindowVisible(hwnd) && (SendMessageW(hwnd, LB_GETCURSEL, 0, 0) != chosen ||
                                          SendMessageW(hwnd, LB_GETTOPINDEX, 0, 0) != top))
                RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            return result;
        }
        default:
            return DefSubclassProc(hwnd, message, wParam, lParam);
        }
    }

    TComboBox& combo_;
    HWND list_ = nullptr; // the open list, made with the combo
    int selectedBeforeOpening_ = -1;
};

} // namespace

std::unique_ptr<TControlPeerWin> CreateComboBoxPeer(TControl& control) {
    return std::make_unique<TComboBoxPeer>(control);
}

} // namespace ui::win32
