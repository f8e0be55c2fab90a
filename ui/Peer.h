#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace ui {

class TBitmap32;
class TControl;
class TForm;
enum class TModalResult;
enum class TMsgDlgType;

// What changed in a control's portable state, so that its native peer can mirror it. One value
// per meaning; a peer mirrors those its control has and ignores the rest.
enum class TChange {
    // Every control.
    Bounds,        // its physical place
    Parent,        // it moved into another container
    Font,          // the font face or height it uses (its own or a parent's)
    Dpi,           // the form's DPI: fonts and every scaled size
    StackingOrder, // of its children: a tab order, or which control a label names
    // Each kind's own state.
    Text,        // a caption, a spin field's text, a form's title
    Checked,     // a check box's state
    Items,       // a list's items (and with them its selection)
    Selection,   // which item of a list is selected
    Picture,     // an image's picture
    Default,     // whether a button is the one Enter presses
    DroppedDown, // whether a list is open
};

// The native side of one control. The portable control owns it and tells it what changed; the
// peer reports the user's input back through the same members code uses where they decide what
// fires (a button's Click, a check box's SetChecked, a spin field's step) and through the
// control's User... members where the user's input differs from code's (a list's UserSelect, a
// spin field's UserEdited and UserType).
class TPeer {
public:
    virtual ~TPeer() = default;
    virtual void Changed(TChange what) = 0;
};

// The native side of a window.
class TFormPeer : public TPeer {
public:
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Runs a nested message loop until the form closes; the owner is disabled meanwhile.
    virtual void RunModal() = 0;
    virtual void EndModal() = 0;
    // Asks for a client size in physical pixels, already within the form's limits
    // (TForm::SetClientSize); the form learns the size taken through TForm::ClientSizeChanged.
    virtual void SetClientSize(int width, int height) = 0;
    virtual void Center() = 0;
    // The size of a text in the control's font at the window's DPI, in physical pixels: the
    // font of the user's language, or with designedFont the font the window was designed with.
    // Measures before the window is made, too.
    virtual std::pair<int, int> TextSize(const TControl& control, const std::wstring& text,
                                         bool designedFont) = 0;
    // Makes the window, at the form's size and DPI (it may take another DPI, on another monitor).
    virtual void MakeWindow() = 0;
    // Creates the peers of the form's controls (after the window itself exists).
    virtual void CreateControls() = 0;
    // The control whose window has the keyboard focus, or null; gives a control the focus.
    virtual TControl* FocusedControl() const { return nullptr; }
    virtual void Focus(TControl&) {}
};

// A window system, put in place by TApplication::SetBackend; absent when headless.
class TBackend {
public:
    virtual ~TBackend() = default;
    // The form's window, or null when this window system makes none: the form stays headless.
    virtual std::unique_ptr<TFormPeer> CreateFormPeer(TForm& form) = 0;
    // The DPI the form's window would have if it were made now (its owner's monitor, or the
    // forced DPI): a form takes it before its window is made, to be made once at its final size.
    virtual int NewWindowDpi(const TForm& form) = 0;
    // Runs until a quit message and returns the code it carries.
    virtual int RunMessageLoop() = 0;
    virtual void Quit() = 0;
    virtual void ShowError(const std::wstring& text, const std::wstring& title) = 0;
    // A message box with the standard title of its type.
    virtual TModalResult Prompt(const std::wstring& text, TMsgDlgType type, unsigned buttons,
                                TModalResult defaultButton) = 0;
    virtual void Beep() = 0;
    virtual std::pair<int, int> ScreenSize() = 0;
    // Reads a bitmap resource of the program into picture; false when there is none.
    virtual bool LoadArtwork(std::string_view name, TBitmap32& picture) = 0;
};

// The window system of this platform, or null where there is none (Linux).
std::unique_ptr<TBackend> CreateNativeBackend();

} // namespace ui
