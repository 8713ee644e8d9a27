#pragma once

#include "platform/win/Types.h"

#include <functional>

namespace win {

// The resource number of a standard cursor.
enum class CursorId : WORD {};
inline constexpr CursorId IDC_ARROW{32512};
inline constexpr CursorId IDC_WAIT{32514};
inline constexpr CursorId IDC_SIZEWE{32644};

// Only the standard cursors exist here: `instance` must be null. The same handle every time; null for a
// cursor that is not one of them.
HCURSOR LoadCursorW(HINSTANCE instance, CursorId name);

// Makes `cursor` the calling thread's cursor (a thread starts with the arrow); returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();

// Installs the calling thread's cursor listener, which hears every change of that thread's cursor (the
// desktop shows or records it), and returns the previous listener.
std::function<void(HCURSOR)> setCursorListener(std::function<void(HCURSOR)> listener);

// The wait cursor, counted per thread: 1 begins a wait and shows IDC_WAIT, -1 ends one (the last end
// brings back the cursor from before the first begin), 0 shows the wait cursor again while a wait is on,
// after something else has set the cursor, and does nothing otherwise.
void DoWaitCursor(int code);

} // namespace win
