#pragma once

#include "ui/Form.h"
#include "ui/win32/Win32Peer.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ui::win32 {

// The native window of a TForm: a top-level window with a fixed single border, system menu and
// minimise box, button-face background, placed and sized in physical pixels at its own DPI.
// It keeps the fonts its controls use and runs the modal loop of a modally shown form.
class TFormPeerWin : public TFormPeer, public TNativeContainer {
public:
    // owner: the main form's window for every later form (they stay above it and share its
    // taskbar button), null for the main form. The window is made by MakeWindow, once the form
    // has been placed with its texts measured.
    TFormPeerWin(TForm& form, HWND owner);
    ~TFormPeerWin() override;
    TFormPeerWin(const TFormPeerWin&) = delete;
    TFormPeerWin& operator=(const TFormPeerWin&) = delete;

    HWND Handle() const override { return hwnd_; }
    // The peer of a window of the form class (a window of this process), or null.
    static TFormPeerWin* FromWindow(HWND hwnd);
    TForm& Form() const { return form_; }

    void Changed(TChange what) override;
    void Show() override;
    void Hide() override;
    void RunModal() override;
    void EndModal() override;
    void SetClientSize(int width, int height) override;
    void Center() override;
    void MakeWindow() override;
    void CreateControls() override;
    TControl* FocusedControl() const override;
    void Focus(TControl& control) override;

    // Shows the form's controller hint (TForm::PadHint) where the form places it, or hides it.
    void ShowPadHint(bool show);
    // Draws the hint into its window.
    void PaintPadHint(HWND hint);
    // Repaints the window in the theme, title bar included.
    void ShowTheme();

    // The font of the control at the form's current DPI, for the user's language (or, with
    // designed, the one the form was designed with); owned by this peer, lent to controls.
    TBorrowedFont FontFor(const TControl& control, bool designed = false);
    int NextControlId() { return nextControlId_++; }
    // The size of the text in that font (the line height for no text), measured without a
    // window.
    SIZE TextExtent(TBorrowedFont font, const std::wstring& text) const;
    std::pair<int, int> TextSize(const TControl& control, const std::wstring& text,
                                 bool designedFont) override;

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);

private:
    // Resizes the window once more when its client area is not width × height.
    void FitClientArea(int width, int height);
    // Where a window of that size is centred (on its owner, or its monitor's work area).
    POINT CentredPosition(SIZE size) const;
    void ReadClientSize();
    void RestoreFocus();

    TForm& form_;
    HWND hwnd_ = nullptr;
    HWND owner_ = nullptr;
    HWND savedFocus_ = nullptr;
    HWND padHint_ = nullptr; // made when a controller is first used in the window
    TPadHint shownHint_;
    // What the shown hint was laid out for.
    struct THintLayout {
        int Dpi = 0, Width = 0, Height = 0;
        const void* Language = nullptr;
        bool operator==(const THintLayout&) const = default;
    };
    THintLayout hintLayout_;
    bool modalRunning_ = false;
    bool shownOnce_ = false;
    int nextControlId_ = 1000;
    // The fonts made for the form's controls, by face, height and character set (a few: a list,
    // not a map).
    struct TMadeFont {
        std::wstring Face;
        int Height;
        BYTE CharSet;
        TGdiObject<HFONT> Font;
    };
    std::vector<TMadeFont> fonts_;
    TMemoryDC measure_;
};

// Reads the theme again after the system said it may have changed, and repaints every form's
// window in it when it did.
void FollowTheme();

} // namespace ui::win32
