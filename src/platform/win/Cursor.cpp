/*
 * Keeps a cursor, its listener and a wait count in each thread's state. Plain changes and the
 * counted wait cursor both go through SetCursor, which tells the listener only when the handle
 * differs.
 */
#include "platform/win/Cursor.h"

#include "platform/win/ThreadState.h"

#include <cstdint>
#include <utility>

namespace win {

HCURSOR LoadCursorW(HINSTANCE instance, CursorId name)
{
    if (instance || (name != IDC_ARROW && name != IDC_WAIT && name != IDC_SIZEWE))
        return nullptr;
    // The handle is the resource number itself, so it owns nothing.
    return reinterpret_cast<HCURSOR>(static_cast<std::uintptr_t>(name));
}

HCURSOR SetCursor(HCURSOR cursor)
{
    ThreadState& thread = ThreadState::current();
    HCURSOR previous = std::exchange(thread.cursor, cursor);
    if (previous != cursor && thread.cursorListener)
        thread.cursorListener(cursor);
    return previous;
}

HCURSOR GetCursor() { return ThreadState::current().cursor; }

std::function<void(HCURSOR)> setCursorListener(std::function<void(HCURSOR)> listener)
{
    return std::exchange(ThreadState::current().cursorListener, std::move(listener));
}

void DoWaitCursor(int code)
{
    ThreadState& thread = ThreadState::current();
    HCURSOR wait = LoadCursorW(nullptr, IDC_WAIT);
    if (code > 0) {
        HCURSOR previous = SetCursor(wait);
        // Only the outermost begin saves the cursor. With the arrow showing, codes 1, 1, -1, -1
        // bring back the arrow at the last step; saving at the second begin would bring back the
        // wait cursor.
        if (thread.waitCursorCount++ == 0)
            thread.cursorBeforeWait = previous;
    } else if (code < 0) {
        if (thread.waitCursorCount == 0)
            return;
        if (--thread.waitCursorCount == 0)
            SetCursor(thread.cursorBeforeWait);
    } else if (thread.waitCursorCount > 0) {
        SetCursor(wait);
    }
}

} // namespace win
