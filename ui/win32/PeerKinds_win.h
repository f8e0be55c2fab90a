#pragma once

// The native peer of each kind of control, each made in its kind's own file; PeerKinds_win.cpp
// maps the kinds to them.

#include "ui/win32/Win32Peer.h"

#include <memory>

namespace ui::win32 {

// The width of a spin field's arrows, in design pixels, at the field's right end.
constexpr int cSpinArrowsWidth = 15;

std::unique_ptr<TControlPeerWin> CreateLabelPeer(TControl& control);
std::unique_ptr<TControlPeerWin> CreateButtonPeer(TControl& control);
std::unique_ptr<TControlPeerWin> CreateCheckBoxPeer(TControl& control);
std::unique_ptr<TControlPeerWin> CreateComboBoxPeer(TControl& control);
std::unique_ptr<TControlPeerWin> CreateSpinEditPeer(TControl& control);
std::unique_ptr<TControlPeerWin> CreatePanelPeer(TControl& control);
std::unique_ptr<TControlPeerWin> CreateImagePeer(TControl& control);

} // namespace ui::win32
