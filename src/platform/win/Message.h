#pragma once

#include "platform/win/Types.h"

#include <cstddef>

namespace win {

// Queues a message for the thread that owns `hwnd`; with a null `hwnd`, a thread message for the calling
// thread. FALSE when `hwnd` is not a window or its thread has ended.
BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// FALSE when thread `threadId` has no message queue.
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);

// On the owner's thread, a direct call of the window procedure. From another thread, the message waits
// in the owner's queue until that thread retrieves messages or waits in MsgWaitForMultipleObjects; the
// sender blocks until it is handled, and meanwhile handles messages sent to its own thread, so that two
// threads sending to each other do not lock up. 0 when `hwnd` is not a window or its thread ends first.
LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

// Both first handle the messages that other threads have sent to this one. Filters: `hwnd` null for any
// window of the thread and thread messages, HWND(-1) for thread messages only; `first` and `last` both 0
// for every message number (WM_QUIT passes any number filter). Posted messages come in order, then
// WM_QUIT, then WM_TIMER of a due timer. PeekMessageW's `removeFlags` may add PM_QS_ flags (QS_ bits in
// the high word): then only messages of those kinds are looked at, and sent messages are handled only
// with PM_QS_SENDMESSAGE.
BOOL PeekMessageW(MSG* message, HWND hwnd, UINT first, UINT last, UINT removeFlags);
// Blocks until a message passes the filter. 0 for WM_QUIT, -1 when `hwnd` is not a window of this
// thread, otherwise nonzero.
BOOL GetMessageW(MSG* message, HWND hwnd, UINT first, UINT last);

// For WM_KEYDOWN of a character key, queues its WM_CHAR to be retrieved next. Letters give their
// lower-case character: no shift state is kept. TRUE when a character was queued.
BOOL TranslateMessage(const MSG* message);
LRESULT DispatchMessageW(const MSG* message);
// WM_QUIT with `exitCode` comes once the messages already posted have been retrieved.
void PostQuitMessage(int exitCode);

DWORD GetCurrentThreadId();
// Milliseconds on a steady clock; wraps like the window system's.
DWORD GetTickCount();

// For long work on this thread that offers the queue one message between its steps: removes the
// message that PeekMessageW(message, nullptr, 0, 0, PM_REMOVE) would, except that a timer's WM_TIMER may
// come a few steps after it is due (see TimerGlance). A step that finds the queue empty costs a few
// loads, and while the thread has timers a read of the coarse clock.
BOOL peekMessageBetweenSteps(MSG* message);

// Translates and dispatches every message pending on the calling thread, including those that handling
// them posts, as a host's message loop would; stops at WM_QUIT and leaves it pending. The number of
// messages dispatched.
std::size_t pumpPending();

} // namespace win
