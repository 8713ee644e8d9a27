#pragma once

#include "platform/win/Cursor.h"

namespace win {

// Shows the wait cursor for its lifetime (DoWaitCursor 1 and -1).
class WaitCursor {
public:
    WaitCursor() { DoWaitCursor(1); }
    ~WaitCursor() { DoWaitCursor(-1); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Shows it again after something else set the cursor.
    void restore() { DoWaitCursor(0); }
};

} // namespace win
