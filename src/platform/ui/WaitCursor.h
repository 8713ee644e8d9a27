#pragma once

#include "platform/ui/ControlBase.h"

namespace ui {

// Shows the wait cursor of a control for its lifetime.
class WaitCursor {
public:
    explicit WaitCursor(ControlBase& control) : control_(control) { control_.BeginWaitCursor(); }
    ~WaitCursor() { control_.EndWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    // Shows it again after something else set the cursor.
    void Restore() { control_.RestoreWaitCursor(); }

private:
    ControlBase& control_;
};

} // namespace ui
