#include "ui/ComboBox.h"
#include "ui/PadInput.h"
#include "ui/win32/PeerKinds_win.h"
#include "ui/win32/Win32Peer.h"

namespace ui::win32 {

namespace {

// A drop-down list without free text. Its window's height includes the opened list.
class TComboBoxPeer : public TControlPeerWin {
public:
    explicit TComboBoxPeer(TControl& control)
        : TControlPeerWin(control), combo_(static_cast<TComboBox&>(control)) {
        CreateChild(L"COMBOBOX", WS_VSCROLL | CBS_DROPDOWNLIST, 0, L"");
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

    TComboBox& combo_;
    int selectedBeforeOpening_ = -1;
};

} // namespace

std::unique_ptr<TControlPeerWin> CreateComboBoxPeer(TControl& control) {
    return std::make_unique<TComboBoxPeer>(control);
}

} // namespace ui::win32
