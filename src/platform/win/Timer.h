#pragma once

#include "platform/win/Types.h"

namespace win {

// Periods below this many milliseconds are raised to it, as the window system does.
inline constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;

using TIMERPROC = void (*)(HWND hwnd, UINT message, UINT_PTR id, DWORD time);

// Window timers: while the owner thread retrieves messages, WM_TIMER (wParam: `id`) comes for `hwnd`
// every `elapse` ms once the queue holds no posted message; ticks missed meanwhile are not made up.
// Setting an existing id again restarts it. Only timers of a window of the calling thread and without a
// timer procedure are supported (else 0). Nonzero on success.
UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure);
BOOL KillTimer(HWND hwnd, UINT_PTR id);

} // namespace win
