#pragma once

#include "platform/com/Types.h"

namespace phone {

// Where a worker-thread runner shows how far a transfer has come: the operation's wait dialog, which
// lives in a layer above this one.
class TransferProgress {
public:
    // `position`: bytes moved so far, against the total the operation set before the transfer.
    virtual void SetProgressPosition(com::DWORD position) = 0;

protected:
    ~TransferProgress() = default;
};

} // namespace phone
