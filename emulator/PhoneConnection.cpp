/*
 * Marks the phone as gone and wakes the waits.
 */
#include "PhoneConnection.h"

namespace emulator {

void PhoneConnection::disconnect()
{
    {
        std::lock_guard lock(mutex_);
        // Changed under the lock, so a waiter between its test and its sleep cannot miss it.
        connected_.store(false);
    }
    gone_.notify_all();
}

bool PhoneConnection::waitUntil(std::chrono::steady_clock::time_point deadline) const
{
    std::unique_lock lock(mutex_);
    return !gone_.wait_until(lock, deadline, [this] { return !connected_.load(); });
}

} // namespace emulator
