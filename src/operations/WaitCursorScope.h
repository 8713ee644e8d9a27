#pragma once

#include "operations/OperationServices.h"

namespace operations {

// The control's wait cursor from construction until end() or destruction, whichever comes first.
class WaitCursorScope {
public:
    explicit WaitCursorScope(OperationServices& control) : control_(control) { control_.beginWaitCursor(); }
    ~WaitCursorScope() { end(); }
    WaitCursorScope(const WaitCursorScope&) = delete;
    WaitCursorScope& operator=(const WaitCursorScope&) = delete;

    void end()
    {
        if (active_) {
            active_ = false;
            control_.endWaitCursor();
        }
    }

private:
    OperationServices& control_;
    bool active_ = true;
};

} // namespace operations
