// The one table from a kind of control to its native peer. A new kind of control is its portable
// class (ui/), its peer (ui/win32/) and a row here.
#include "ui/win32/PeerKinds_win.h"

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
    {"label", CreateLabelPeer},       // TLabel
    {"button", CreateButtonPeer},     // TButton
    {"checkbox", CreateCheckBoxPeer}, // TCheckBox
    {"combobox", CreateComboBoxPeer}, // TComboBox
    {"spinedit", CreateSpinEditPeer}, // TSpinEdit
    {"panel", CreatePanelPeer},       // TPanel
    {"image", CreateImagePeer},       // TImage
};

} // namespace

std::unique_ptr<TControlPeerWin> CreatePeerFor(TControl& control) {
    for (const TPeerKind& kind : cPeerKinds)
        if (std::strcmp(kind.Kind, control.Kind()) == 0)
            return kind.Create(control);
    throw std::logic_error(std::string("No native peer for a ") + control.Kind());
}

} // namespace ui::win32
