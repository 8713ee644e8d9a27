/*
 * Tracks keyboard focus, mouse capture and key state per thread. Changing focus or capture sends
 * messages to the windows concerned, whose handlers run before the call returns and may call back
 * in here. GetKeyState combines what key messages have noted with the holds counted by
 * ScopedKeyDown.
 */
#include "platform/win/Input.h"

#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/ThreadState.h"
#include "platform/win/WindowTable.h"

#include <array>

namespace win {

namespace {

// The holds of ScopedKeyDown on this thread, per virtual key.
thread_local std::array<unsigned, 256> heldKeys{};

bool isValidKey(int virtualKey) { return virtualKey >= 0 && virtualKey <= 255; }

bool isOwnWindow(HWND hwnd, ThreadState& thread)
{
    // The lock ends with this check: the callers go on to SendMessageW, which takes the same
    // mutex, and a thread cannot lock it twice.
    KernelLock lock(kernelMutex());
    WindowEntry* entry = WindowTable::instance().find(hwnd, lock);
    return entry && entry->threadId == thread.id();
}

} // namespace

HWND SetFocus(HWND hwnd)
{
    ThreadState& thread = ThreadState::current();
    if (hwnd && !isOwnWindow(hwnd, thread))
        return nullptr;
    HWND previous = thread.focus;
    if (previous == hwnd)
        return previous;
    // Sent before the focus changes, so GetFocus in this handler still gives the old window.
    if (previous)
        SendMessageW(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The handler of WM_KILLFOCUS may have destroyed the window that was to gain the focus.
    if (hwnd && !isOwnWindow(hwnd, thread)) {
        thread.focus = nullptr;
        return previous;
    }
    thread.focus = hwnd;
    if (hwnd)
        SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
    return previous;
}

HWND GetFocus() { return ThreadState::current().focus; }

HWND SetCapture(HWND hwnd)
{
    ThreadState& thread = ThreadState::current();
    if (!hwnd || !isOwnWindow(hwnd, thread))
        return nullptr;
    HWND previous = thread.capture;
    // Stored before the message goes out, so GetCapture in the handler already gives the new
    // window.
    thread.capture = hwnd;
    if (previous && previous != hwnd)
        SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
    return previous;
}

BOOL ReleaseCapture()
{
    ThreadState& thread = ThreadState::current();
    HWND previous = thread.capture;
    // Cleared first, so a handler that calls ReleaseCapture again finds no capture and sends no
    // second message.
    thread.capture = nullptr;
    if (previous)
        SendMessageW(previous, WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

HWND GetCapture() { return ThreadState::current().capture; }

SHORT GetKeyState(int virtualKey)
{
    if (!isValidKey(virtualKey))
        return 0;
    const auto key = static_cast<std::size_t>(virtualKey);
    // Either source is enough to count as down; -0x8000 sets the top bit, which makes the result
    // negative.
    return ThreadState::current().keysDown[key] || heldKeys[key] > 0 ? SHORT(-0x8000) : SHORT(0);
}

void noteKeyMessage(const MSG& message)
{
    const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
    if ((down || up) && message.wParam < 256)
        ThreadState::current().keysDown[message.wParam] = down;
}

// An invalid key becomes -1, so the destructor skips exactly what the constructor skipped.
ScopedKeyDown::ScopedKeyDown(int virtualKey) : key_(isValidKey(virtualKey) ? virtualKey : -1)
{
    if (key_ >= 0)
        ++heldKeys[static_cast<std::size_t>(key_)];
}

ScopedKeyDown::~ScopedKeyDown()
{
    // A count, not a flag: when the inner of two holds on one key ends, 1 remains and the key
    // stays down.
    if (key_ >= 0)
        --heldKeys[static_cast<std::size_t>(key_)];
}

} // namespace win
