#pragma once

#include <atomic>

namespace phone {

// A person's request to stop a running transfer: made on the user-interface thread (the wait dialog's
// Cancel), seen by the transfer stream on whichever thread the phone moves the bytes.
class TransferCancel {
public:
    void request() noexcept { requested_.store(true, std::memory_order_release); }
    bool requested() const noexcept { return requested_.load(std::memory_order_acquire); }

private:
    std::atomic<bool> requested_{false};
};

} // namespace phone
