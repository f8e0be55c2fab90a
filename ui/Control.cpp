#include "ui/Control.h"

#include "ui/Dpi.h"
#include "ui/Flow.h"
#include "ui/Form.h"

#include <algorithm>

namespace ui {

namespace {

// The least room, in design pixels, between controls held to opposite edges of their container.
constexpr int cFlowGap = 8;

} // namespace

TControl::TControl(TControl* parent, std::string name) : name_(std::move(name)), parent_(parent) {
    if (parent_) {
        form_ = parent_->form_;
        parent_->children_.push_back(this);
        if (form_)
            form_->Register(this);
    }
}

TControl::TControl(std::string name) : name_(std::move(name)) {}

TControl::~TControl() {
    peer_.reset();
    for (TControl* child : children_)
        child->parent_ = nullptr;
    if (parent_)
        std::erase(parent_->children_, this);
    if (form_ && static_cast<TControl*>(form_) != this)
        form_->Unregister(this);
}

void TControl::Detach() noexcept {
    if (!parent_)
        return;
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void TControl::Attach(TControl* parent) noexcept {
    parent_ = parent;
    if (parent_)
        parent_->children_.push_back(this);
    NotifyPeer(TChange::Parent);
}

void TControl::SetBounds(TBounds bounds) {
    design_ = bounds;
    if (form_ && form_ != this) {
        form_->Realign();
    } else if (!form_) {
        physical_ = bounds;
        NotifyPeer(TChange::Bounds);
    }
}

void TControl::SetTabOrder(int order) {
    tabOrder_ = order < 0 ? -1 : order;
    NotifyStackingOrder();
}

void TControl::NotifyStackingOrder() const {
    if (parent_)
        parent_->NotifyPeer(TChange::StackingOrder);
}

std::vector<TControl*> TControl::ChildrenInTabOrder() const {
    std::vector<TControl*> result = children_;
    std::stable_sort(result.begin(), result.end(), [](const TControl* a, const TControl* b) {
        unsigned ka = unsigned(a->tabOrder_), kb = unsigned(b->tabOrder_); // -1 sorts last
        return ka < kb;
    });
    return result;
}

std::vector<TControl*> TControl::ChildrenInStackingOrder() const {
    const std::vector<TControl*> tabOrder = ChildrenInTabOrder();
    // A label moves when it names a sibling that stays in its place; a label naming a control
    // elsewhere, or naming another moving label, keeps its own place like any control without
    // a tab number.
    auto moves = [this](const TControl* c) {
        const TControl* named = c->LabelledControl();
        return named && std::find(children_.begin(), children_.end(), named) != children_.end() &&
               !named->LabelledControl();
    };
    std::vector<TControl*> result;
    result.reserve(tabOrder.size());
    for (TControl* c : tabOrder) {
        if (moves(c))
            continue;
        for (TControl* label : tabOrder)
            if (label->LabelledControl() == c && moves(label))
                result.push_back(label);
        result.push_back(c);
    }
    return result;
}

TLayoutChange TControl::ReadLayoutKey(std::string_view, const TLayoutValue&) const {
    return {};
}

void TControl::SetAnchors(TAnchors anchors) {
    anchors_ = anchors;
    if (form_ && form_ != this)
        form_->Realign();
}

void TControl::SetAlign(TAlign align) {
    align_ = align;
    if (form_ && form_ != this)
        form_->Realign();
}

void TControl::SetFontName(std::wstring name) {
    fontName_ = std::move(name);
    NotifyFont();
    if (form_)
        form_->Realign(); // a label sizes itself to its text in the font
}

void TControl::SetFontHeight(int height) {
    fontHeight_ = height;
    NotifyFont();
    if (form_)
        form_->Realign();
}

void TControl::NotifyFont() const {
    NotifyPeer(TChange::Font);
    for (const TControl* child : children_)
        child->NotifyFont();
}

int TControl::EffectiveFontHeight() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (c->fontHeight_ != 0)
            return c->fontHeight_;
    return -12;
}

std::wstring TControl::EffectiveFontName() const {
    for (const TControl* c = this; c; c = c->parent_)
        if (!c->fontName_.empty())
            return c->fontName_;
    return L"Segoe UI";
}

void TControl::SetPeer(std::unique_ptr<TPeer> peer) {
    peer_ = std::move(peer);
}

void TControl::DestroyPeers() {
    for (TControl* child : children_)
        child->DestroyPeers();
    peer_.reset();
}

void TControl::NotifyPeer(TChange what) const {
    if (peer_)
        peer_->Changed(what);
}

void TControl::AlignChildren(int physicalWidth, int physicalHeight, int designWidth,
                             int designHeight, int dpi) {
    auto scale = [dpi](int v) { return ScaleForDpi(v, dpi); };
    // A child placed: its place, then what is inside it. A control that spans this one's width
    // needs what its own controls need.
    contentWidth_ = 0;
    auto place = [this, dpi](TControl* c, const TBounds& physical, int width, int height) {
        if (!(c->physical_ == physical)) {
            c->physical_ = physical;
            c->NotifyPeer(TChange::Bounds);
        }
        c->AlignChildren(physical.Width, physical.Height, width, height, dpi);
        if (c->align_ != alNone)
            contentWidth_ = std::max(contentWidth_, c->contentWidth_);
    };
    // Bottom-aligned children stack up from the bottom edge in creation order; a client-aligned
    // child takes what remains; the others keep their anchored distances.
    int bottomPhysical = physicalHeight, bottomDesign = designHeight;
    for (TControl* c : children_) {
        if (!c->visible_ || c->align_ != alBottom)
            continue;
        int h = scale(c->design_.Height);
        bottomPhysical -= h;
        bottomDesign -= c->design_.Height;
        place(c, {0, bottomPhysical, physicalWidth, h}, designWidth, c->design_.Height);
    }
    for (TControl* c : children_) {
        if (!c->visible_ || c->align_ != alClient)
            continue;
        place(c, {0, 0, physicalWidth, std::max(bottomPhysical, 0)}, designWidth,
              std::max(bottomDesign, 0));
    }
    // One axis of an anchored control: held to the near edge, the far edge or both (then it
    // stretches), keeping its designed distance to each edge it holds to.
    auto placeAxis = [&scale](bool nearAnchor, bool farAnchor, int designStart, int designSize,
                              int designExtent, int physicalExtent, int& start, int& size) {
        const int farGap = designExtent - designStart - designSize;
        if (nearAnchor && farAnchor) {
            start = scale(designStart);
            size = physicalExtent - start - scale(farGap);
        } else if (farAnchor) {
            size = scale(designSize);
            start = physicalExtent - scale(farGap) - size;
        } else {
            start = scale(designStart);
            size = scale(designSize);
        }
    };
    // The others keep their anchored places, then make room for the texts they show. Their
    // items go on the form's room for placing, after those of the containers around this one
    // (a layout has reserved room for every control of the form), and leave it at the end.
    auto anchored = [](const TControl* c) { return c->align_ == alNone || !c->visible_; };
    std::vector<TFlowItem>& room = form_->flowRoom_;
    const size_t first = room.size();
    for (TControl* c : children_) {
        if (!anchored(c))
            continue;
        const TBounds& d = c->design_;
        TBounds p;
        placeAxis(c->anchors_.Left, c->anchors_.Right, d.Left, d.Width, designWidth, physicalWidth,
                  p.Left, p.Width);
        placeAxis(c->anchors_.Top, c->anchors_.Bottom, d.Top, d.Height, designHeight,
                  physicalHeight, p.Top, p.Height);
        p.Width = std::max(p.Width, 0);
        p.Height = std::max(p.Height, 0);
        p = c->Fit(p);
        TFlowItem item{p, p.Width, p.Width, TFlowEdge::Left};
        if (c->anchors_.Left && c->anchors_.Right) {
            item.Edge = TFlowEdge::Both; // it stretches with its container instead
        } else {
            if (c->anchors_.Right)
                item.Edge = TFlowEdge::Right;
            item.DesignedWidth = std::max(p.Width, c->FitWidth(p.Width, TTextOf::Designed));
            item.ShownWidth = std::max(p.Width, c->FitWidth(p.Width, TTextOf::Shown));
        }
        room.push_back(item);
    }
    const int needed =
        Flow(std::span(room).subspan(first), scale(designWidth), physicalWidth, scale(cFlowGap));
    size_t i = first;
    for (TControl* c : children_)
        if (anchored(c)) // by index: the children's own items may move the room
            place(c, room[i++].Bounds, c->design_.Width, c->design_.Height);
    room.resize(first);
    contentWidth_ = std::max(contentWidth_, needed);
}

} // namespace ui
