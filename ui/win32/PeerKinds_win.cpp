// The one table from a kind of control to its native peer. A new kind of control is its portable
// class (ui/), its peer and factory (ui/win32/<Kind>Peer_win.cpp), the factory's declaration in
// PeerKinds_win.h and a row here.
#include "ui/win32/PeerKinds_win.h"

#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ComboBox.h"
#include "ui/Image.h"
#include "ui/Label.h"
#include "ui/Panel.h"
#include "ui/SpinEdit.h"
#include "ui/win32/Win32Peer.h"

#include <cstring>
#include <stdexcept>
#include <string>

namespace ui::win32 {

using TCreatePeer = std::unique_ptr<TControlPeerWin> (*)(TControl& control);

namespace {

struct TPeerKind {
    const char* Kind; // as TControl::Kind() names it
    TCreatePeer Create;
};

constexpr TPeerKind cPeerKinds[] = {
    {TLabel::cKind, CreateLabelPeer},       {TButton::cKind, CreateButtonPeer},
    {TCheckBox::cKind, CreateCheckBoxPeer}, {TComboBox::cKind, CreateComboBoxPeer},
    {TSpinEdit::cKind, CreateSpinEditPeer}, {TPanel::cKind, CreatePanelPeer},
    {TImage::cKind, CreateImagePeer},
};

} // namespace

std::unique_ptr<TControlPeerWin> CreatePeerFor(TControl& control) {
    for (const TPeerKind& kind : cPeerKinds)
        if (std::strcmp(kind.Kind, control.Kind()) == 0)
            return kind.Create(control);
    throw std::logic_error(std::string("No native peer for a ") + control.Kind());
}

} // namespace ui::win32
