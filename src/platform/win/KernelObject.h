#pragma once

#include "platform/win/Kernel.h"
#include "platform/win/Waiter.h"

#include <optional>
#include <vector>

namespace win {

// Something a thread can wait for: an event or a waitable timer. Every member expects the kernel lock.
class KernelObject {
public:
    virtual ~KernelObject() = default;

    virtual bool isSignalled(Clock::time_point now) = 0;
    // A wait was satisfied by this object: an auto-reset object resets.
    virtual void acquire() = 0;
    // When the object will become signalled by itself (a timer's due time), if it will.
    virtual std::optional<Clock::time_point> nextChange() const { return std::nullopt; }

    void addWaiter(Waiter& waiter) { waiters_.push_back(&waiter); }
    void removeWaiter(Waiter& waiter);

protected:
    void wakeWaiters();

private:
    std::vector<Waiter*> waiters_;
};

} // namespace win
