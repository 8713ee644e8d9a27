#pragma once

#include <cstdint>

namespace Diag::Kiv {

// The sequence numbers of the two sync requests, shared by every control of the process. Each build of a
// request takes the next number of its type: 1 first, 0 after 65535. Only the user-interface thread
// builds requests, so the counters need no lock.
class SequenceCounters {
public:
    static SequenceCounters& module();

    std::uint16_t nextSyncNoWait() { return ++syncNoWait_; }
    std::uint16_t nextSyncGetStatus() { return ++syncGetStatus_; }

    // For tests: the counters as they would be after these numbers were last used.
    void restartForTesting(std::uint16_t syncNoWait = 0, std::uint16_t syncGetStatus = 0)
    {
        syncNoWait_ = syncNoWait;
        syncGetStatus_ = syncGetStatus;
    }

private:
    SequenceCounters() = default;

    std::uint16_t syncNoWait_ = 0;
    std::uint16_t syncGetStatus_ = 0;
};

} // namespace Diag::Kiv
