#pragma once

#include "ui/CaptionedControl.h"
#include "ui/Dpi.h"
#include "ui/Flow.h"
#include "ui/PadHint.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TButton;
enum class TPadButton : uint8_t;

enum TPosition { poDesigned, poScreenCenter, poMainFormCenter };

// A top-level window: caption, client size in physical pixels, DPI, its controls and its layout.
// Headless it keeps the same state and fires the same events as with a native window.
class TForm : public TCaptionedControl {
public:
    TForm();
    ~TForm() override;

    static constexpr const char* cKind = "form";
    const char* Kind() const override { return cKind; }
    bool HoldsControls() const override { return true; }

    std::function<void()> OnCreate;
    std::function<void()> OnShow;
    std::function<void()> OnDestroy;

    // Fires OnShow, then shows the window.
    void Show();
    // Native: shows the window and returns when it closes, the main form disabled meanwhile.
    // Headless: fires OnShow, becomes visible and returns at once.
    void ShowModal();
    // Hides the window; closing the main form ends TApplication::Run.
    void Close();
    bool Modal() const { return modal_; }

    int32_t Tag = 0;
    TPosition Position = poDesigned;

    // Client size in physical pixels. The window takes what it can; read it back.
    int ClientWidth() const { return clientWidth_; }
    int ClientHeight() const { return clientHeight_; }
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    // Asks for a client size, no narrower than MinClientWidth() and no less than 0 high: through
    // the window when there is one (which may take another), else taken as it is.
    void SetClientSize(int width, int height);
    // The smallest client width the window takes, in design pixels (Windows has a minimum of its
    // own too, which a native window also keeps).
    void SetMinClientWidth(int designWidth) { minClientWidth_ = designWidth; }
    // The smallest client width in physical pixels at the current DPI: the one set, or what the
    // controls need for the texts they show, if more.
    int MinClientWidth() const;
    // The client width the layout was designed for (0 without a layout).
    int DesignClientWidth() const { return designClientWidth_; }

    // Dots per inch of the window: 96 headless, the monitor's natively, unless the program's DPI
    // override forces it.
    int Dpi() const { return dpi_; }
    // The DPI the program's override variable (TApplicationSettings::DpiOverrideVariable) forces
    // on every window, or 0 when it is not set or not usable.
    static int ForcedDpi();
    // Design pixels to physical ones: ScaleForDpi(v, Dpi()).
    int Scale(int designPixels) const;

    // Sets the controls' and the form's properties from the embedded layout of that name, before
    // the form's window is made. The whole layout is read first: when it breaks a rule of the
    // text (ui::ParseLayout, ui::CheckLayout, which the build checks too), names a control the
    // form lacks (or lacks one the form has), gives a control another kind, has a key its kind
    // does not have, or puts a control inside a kind that holds no controls, it throws
    // TLayoutError naming the layout and the line, and nothing changes. Reading allocates all
    // the changes need; then they are applied and the controls placed without an allocation.
    void ApplyLayout(std::string_view layoutName);
    // The form line's own keys: clientwidth, clientheight, caption, position.
    TLayoutChange ReadLayoutKey(std::string_view key, const TLayoutValue& value) const override;

    // Every control of the form, in creation order, wherever it sits.
    const std::vector<TControl*>& Members() const { return members_; }
    TControl* FindControl(std::string_view name) const;
    // The button Enter presses, or null.
    TButton* DefaultButton() const;

    // The control with the keyboard focus (native: the window's focus, headless: the one last
    // given it), or null.
    TControl* ActiveControl() const;
    void SetActiveControl(TControl* control);

    // A game controller's button pressed while this window is in front: the window's own
    // meaning of it first (PadCommand), else a direction moves the focus to the nearest control
    // that way (nothing at the window's edge), else the focused control takes it. False when
    // nothing took it.
    bool PadPress(TPadButton button) override;
    // The window's own meaning of a button (the preview's B closes it); false when it has none.
    virtual bool PadCommand(TPadButton) { return false; }
    // What the buttons do in this window, and where that is shown.
    virtual TPadHint PadHint() const { return {}; }
    // The height a hint of these items takes when it is width wide (physical pixels): its lines
    // in the window's font and a margin above and below.
    int PadHintHeight(const std::vector<std::wstring>& items, int width) const;

    // Places every control again for the current client size and DPI; a window narrower than
    // its controls need for their texts widens first.
    void Realign();

    // Makes the native window and its controls' windows, once, when a window system that makes
    // windows is in use (headless, nothing): TApplication::CreateForm makes the main form's once
    // its creation handler has run, Show and ShowModal any other form's when it is first shown.
    void CreateHandle();
    bool HandleAllocated() const { return Peer() != nullptr; }
    TFormPeer* FormPeer() const;

    // Called by the native peer: the window's size or DPI changed.
    void ClientSizeChanged(int width, int height);
    void SetDpi(int dpi);
    // Takes the DPI a window is made at: the form is laid out again at it and its client size
    // keeps its proportion.
    void TakeDpi(int dpi);

private:
    friend class TControl;
    // The native window, centred first unless it keeps its designed place.
    void ShowNative();
    void Register(TControl* control);
    void Unregister(TControl* control);

    std::vector<TControl*> members_;
    // The room the placing of the controls works in (TControl::AlignChildren): a layout reserves
    // one item for every control, so that placing allocates nothing.
    std::vector<TFlowItem> flowRoom_;
    TControl* activeControl_ = nullptr; // headless: the control last given the focus
    bool modal_ = false;
    bool layingOut_ = false; // a layout's changes are being applied: Realign waits for its end
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int designClientWidth_ = 0;
    int designClientHeight_ = 0;
    int minClientWidth_ = 120;
    int dpi_ = cDesignDpi;
};

} // namespace ui
