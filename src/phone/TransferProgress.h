#pragma once

#include "platform/com/Types.h"
#include "platform/win/Types.h"

namespace phone {

// Where a worker-thread runner shows how far a transfer has come: the operation's wait dialog, which
// lives in a layer above this one.
class TransferProgress {
public:
    // `position`: bytes moved so far, against the total the operation set before the transfer.
    virtual void SetProgressPosition(com::DWORD position) = 0;
    // Whether a left click, which the wait drops, lands on the dialog's Cancel button: the one click a
    // person can make while a transfer runs. The dialog has pressed the button when it answers true.
    virtual bool takesClick(const win::MSG& /*click*/) { return false; }

protected:
    ~TransferProgress() = default;
};

} // namespace phone
