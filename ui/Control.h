#pragma once

#include "ui/Layout.h"
#include "ui/Peer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class TForm;
enum class TPadButton : uint8_t;

// A place in a parent: left, top, width, height.
struct TBounds {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const TBounds&, const TBounds&) = default;
};

// The parent's edges a control keeps its distance to when the parent changes size.
struct TAnchors {
    bool Left = true;
    bool Top = true;
    bool Right = false;
    bool Bottom = false;
    friend bool operator==(const TAnchors&, const TAnchors&) = default;
};

enum TAlign { alNone, alClient, alBottom };

// Which of a control's texts a measure is for: the one it was designed with (English, in the
// designed font) or the one it shows (in the user's language and that language's font).
enum class TTextOf { Designed, Shown };

// Base of every window and control: name, parent, place, tab order, font and native peer.
// Places are set in 96-DPI design pixels; align and anchors turn them into the physical place
// inside the parent's current client area.
class TControl {
public:
    TControl(TControl* parent, std::string name);
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // The kind as written in layout files: "label", "button", ...
    virtual const char* Kind() const = 0;

    const std::string& Name() const { return name_; }
    TControl* Parent() const { return parent_; }
    // The window this control lives in (the form itself for a form).
    TForm* Form() const { return form_; }
    // Children in creation order.
    const std::vector<TControl*>& Controls() const { return children_; }

    // Sets the design place; anchors measure from it.
    void SetBounds(TBounds bounds);
    const TBounds& DesignBounds() const { return design_; }
    // Current place in physical pixels, relative to the parent's client area.
    const TBounds& PhysicalBounds() const { return physical_; }

    bool Visible() const { return visible_; }

    // Order among the parent's children for Tab (-1: after the numbered ones).
    int TabOrder() const { return tabOrder_; }
    void SetTabOrder(int order);
    // Whether Tab stops on the control itself.
    virtual bool TabStop() const { return false; }
    // Whether other controls can be placed inside it (a panel, a form).
    virtual bool HoldsControls() const { return false; }
    // Children sorted by tab order (numbered first, then the rest in creation order).
    std::vector<TControl*> ChildrenInTabOrder() const;
    // The control this one names (a label's focus control), or null.
    virtual TControl* LabelledControl() const { return nullptr; }
    // Children in the order their windows stack: the tab order, with each label moved directly
    // before the sibling it names. Windows screen readers name an edit field or a drop-down list
    // without a caption of its own by the label just before it in that order; the dialog manager
    // tabs in that order too, which labels (no tab stops) leave unchanged.
    std::vector<TControl*> ChildrenInStackingOrder() const;
    // The place the control takes when its alignment gives it `placed` (physical pixels): a
    // label that sizes itself takes its caption's height.
    virtual TBounds Fit(const TBounds& placed) const { return placed; }
    // The width the control takes, in physical pixels, when its place is placedWidth wide and it
    // shows that text (ui/Flow.h makes the room): a label that sizes itself is as wide as its
    // text; a button or check box whose translation is longer than its designed text grows by
    // the difference, or less where the designed room had more to spare. The place itself
    // headless, where nothing measures text.
    virtual int FitWidth(int placedWidth, TTextOf) const { return placedWidth; }
    // The width, in physical pixels, the controls inside this one need to keep the design's look
    // with the texts they show, when their texts need more than the designed ones (else 0), as
    // found when they were last placed.
    int ContentWidth() const { return contentWidth_; }
    // A control of the form is going: this one forgets it if it refers to it.
    virtual void ForgetControl(const TControl*) {}
    // A controller's button pressed while the control has the focus: does what the same click or
    // key does (A clicks a button). False when the button means nothing to the control.
    virtual bool PadPress(TPadButton) { return false; }

    // Reads one of this kind's own layout keys (a label's caption, a spin field's step, ...) into
    // the change it makes; an empty change when the kind has no such key. Reading cannot change
    // the form: the form runs the changes only once the whole layout has read without an error.
    // The keys every control has (place, anchors, align, parent, tab, font) are the form's.
    virtual TLayoutChange ReadLayoutKey(std::string_view key, const TLayoutValue& value) const;

    // The parent's edges the control keeps its distance to; ignored when it is aligned.
    const TAnchors& Anchors() const { return anchors_; }
    void SetAnchors(TAnchors anchors);
    TAlign Align() const { return align_; }
    void SetAlign(TAlign align);
    // The control's own font face and height (empty, 0: the parent's); a negative height is the
    // character height, in design pixels.
    const std::wstring& FontName() const { return fontName_; }
    int FontHeight() const { return fontHeight_; }
    void SetFontName(std::wstring name);
    void SetFontHeight(int height);
    int EffectiveFontHeight() const;
    std::wstring EffectiveFontName() const;

    TPeer* Peer() const { return peer_.get(); }
    void SetPeer(std::unique_ptr<TPeer> peer);
    // Destroys the native peers of this control and its children, children first.
    void DestroyPeers();

protected:
    // For TForm, whose constructor has no parent.
    explicit TControl(std::string name);
    void NotifyPeer(TChange what) const;
    // Tells the parent's peer that its children may have to stack in another order.
    void NotifyStackingOrder() const;
    // Tells the peers of this control and of everything inside it that their font may differ.
    void NotifyFont() const;
    // Places the children inside this control's client area (physical and reference sizes).
    void AlignChildren(int physicalWidth, int physicalHeight, int designWidth, int designHeight,
                       int dpi);

private:
    friend class TForm;
    // A control changes its parent only through a layout (parent=), which has checked the tree
    // it ends with: it moves every control it moves out of its parent first, then into its new
    // one, so that no circle arises on the way. Attach allocates nothing when the parent has room
    // for the child (a layout reserves it).
    void Detach() noexcept;
    void Attach(TControl* parent) noexcept;

    std::string name_;
    TControl* parent_ = nullptr;
    TForm* form_ = nullptr;
    std::vector<TControl*> children_;
    TBounds design_;
    TBounds physical_;
    bool visible_ = true;
    int tabOrder_ = -1;
    TAnchors anchors_;
    TAlign align_ = alNone;
    int contentWidth_ = 0;
    std::wstring fontName_; // empty: the parent's
    int fontHeight_ = 0;    // 0: the parent's
    std::unique_ptr<TPeer> peer_;
};

} // namespace ui
