#include "ui/ComboBox.h"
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
        if (code == CBN_SELCHANGE)
            combo_.UserSelect(int(SendMessageW(handle_, CB_GETCURSEL, 0, 0)));
    }

protected:
    // A new list is empty with nothing selected.
    void Initialised() override {
        AddItems();
        if (combo_.ItemIndex() >= 0)
            ShowSelection();
    }

    void MirrorChange(TChange what) override {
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
};

} // namespace

std::unique_ptr<TControlPeerWin> CreateComboBoxPeer(TControl& control) {
    return std::make_unique<TComboBoxPeer>(control);
}

} // namespace ui::win32
