#pragma once

#include "platform/win/Types.h"

#include <cstdint>

namespace win {

using SHORT = std::int16_t;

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

// The state of a virtual key as of the key messages this thread has taken from its queue: negative while
// the key is down.
SHORT GetKeyState(int virtualKey);
// Notes a key message the thread has taken from its queue.
void noteKeyMessage(const MSG& message);

// Holds a virtual key down for GetKeyState on the calling thread while it lives, whatever the key messages
// say: how a played drag holds Ctrl during its callbacks. Holds nest; each belongs to the thread that made it.
class ScopedKeyDown {
public:
    explicit ScopedKeyDown(int virtualKey);
    ~ScopedKeyDown();
    ScopedKeyDown(const ScopedKeyDown&) = delete;
    ScopedKeyDown& operator=(const ScopedKeyDown&) = delete;

private:
    int key_;
};

} // namespace win
