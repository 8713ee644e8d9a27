#pragma once

#include "operations/OperationServices.h"

namespace operations {
class CopyFromPhone;
}

namespace dragdrop {

// What the drop operations need of the control beyond the file operations' services.
class DropServices : public operations::OperationServices {
public:
    // The file subsystem the sync after each write names.
    virtual com::LONG fileSubsystemId() const = 0;
    // The control's copier, whose temporary copies carry phone files dragged inside the control.
    virtual operations::CopyFromPhone& copyFromPhone() = 0;

protected:
    ~DropServices() = default;
};

} // namespace dragdrop
