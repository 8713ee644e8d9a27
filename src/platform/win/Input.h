#pragma once

#include "platform/win/Types.h"

namespace win {

// Keyboard focus and mouse capture are kept per thread, for windows of that thread.

// Sends WM_KILLFOCUS (wParam: the new window) to the window losing the focus, then WM_SETFOCUS (wParam:
// the old window) to the one gaining it. The previous focus; null, with nothing changed, when `hwnd` is
// not a window of this thread. SetFocus(nullptr) takes the focus away.
HWND SetFocus(HWND hwnd);
HWND GetFocus();

// The window losing the capture hears WM_CAPTURECHANGED with the window gaining it in lParam (0 when
// released). SetCapture returns the previous capture; null, with nothing changed, when `hwnd` is not a
// window of this thread.
HWND SetCapture(HWND hwnd);
BOOL ReleaseCapture();
HWND GetCapture();

} // namespace win
