#include "ui/ComboBox.h"
#include "ui/win32/Win32Peer.h"

namespace ui::win32 {

namespace {

// A drop-down list without free text. Its window's height includes the opened list.
class TComboBoxPeer : public TControlPeerWin {
public:
    explicit TComboBoxPeer(TControl& control)
        : TControlPeerWin(control), combo_(static_cast<TComboBox&>(control)) {
        CreateChild(L"COMBOBOX", WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, 0, L"");
    }

    void Command(HWND, WORD code) override {
        if (code == CBN_SELCHANGE)
            combo_.UserSelect(int(SendMessageW(handle_, CB_GETCURSEL, 0, 0)));
    }

protected:
    void MirrorState() override {
        FillItems();
        ShowSelection();
    }

    void MirrorChange(TChange what) override {
        if (what == TChange::Items)
            FillItems();
        if (what == TChange::Items || what == TChange::Selection)
            ShowSelection();
    }

    void Place(const TBounds& bounds) override {
        const int list = ScaleForDpi(240, Dpi());
        SetWindowPos(handle_, nullptr, bounds.Left, bounds.Top, bounds.Width, bounds.Height + list,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

private:
    void ShowSelection() { SendMessageW(handle_, CB_SETCURSEL, WPARAM(combo_.ItemIndex()), 0); }

    void FillItems() {
        SendMessageW(handle_, WM_SETREDRAW, FALSE, 0);
        SendMessageW(handle_, CB_RESETCONTENT, 0, 0);
        for (const std::wstring& item : combo_.Items())
            SendMessageW(handle_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
        SendMessageW(handle_, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(handle_, nullptr, TRUE);
    }

    TComboBox& combo_;
};

} // namespace

std::unique_ptr<TControlPeerWin> CreateComboBoxPeer(TControl& control) {
    return std::make_unique<TComboBoxPeer>(control);
}

} // namespace ui::win32
