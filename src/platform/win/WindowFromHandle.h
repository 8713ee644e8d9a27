#pragma once

#include "platform/win/Types.h"

namespace win {

class Window;

// The object behind a window of the calling thread, as the class library's handle map gives it: how a
// front end reaches the model of a child window it found by handle (GetDlgItem). Null when `hwnd` is no
// window, belongs to another thread, or its object is being destroyed.
Window* windowFromHandle(HWND hwnd);

} // namespace win
