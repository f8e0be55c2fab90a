#pragma once

// Internal to the Win32 peers: a game controller read through XInput and what its presses do in
// the program's windows.

#include "ui/PadInput.h"

#include <windows.h>

namespace ui::win32 {

// Loads XInput from the system folder and starts reading the controllers, a moment after the
// main window is first shown, so that the start-up does not pay for it. Without XInput the
// program runs as without a controller, and says nothing.
void StartPadInput();

// Posts presses of the controller's buttons, to act in whatever message loop runs when it comes
// to them, unless the thread is in a loop of the window system's (a title bar drag, a menu) or
// the mouse is held by a drag then, or a key standing for the button (Enter for A) is down: that
// key has acted already.
void PostPadPresses(TPadButtons presses);

// A form's window was activated or deactivated: once activated, the controller is read at once
// and at the rate for being in front again (a program behind reads it at the slow rate), and the
// hint and the frame follow the window in front.
void PadWindowActivated(bool active);

// A press of a controller's button while a window of the program is in front: in a form, the
// form's rule (TForm::PadPress), an open list first; in a message box, its buttons. The
// controller is then in use: the focus gets its frame and the window its hint.
void RoutePadPress(TPadButton button);

// The mouse or the keyboard was used (a message the message loop is about to handle): the
// controller is no longer in use, and the frame and the hints go.
void NoticeUserInput(const MSG& message);

} // namespace ui::win32
