#pragma once

#include "views/ExplorerServices.h"

namespace operations {

// What the file operations need of the control beyond the views' services.
class OperationServices : public views::ExplorerServices {
public:
    // The control switched the phone offline itself and has not reset it since.
    virtual bool offlineByControl() const = 0;
    virtual void setOfflineByControl(bool offline) = 0;

    // The wait cursor, counted.
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;

protected:
    ~OperationServices() = default;
};

} // namespace operations
