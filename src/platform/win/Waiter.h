#pragma once

#include <condition_variable>

namespace win {

// What a blocked thread sleeps on. Every thread has one (ThreadState); queues, kernel objects and
// senders waiting for a reply notify it, under the kernel lock, when something it may wait for changes.
struct Waiter {
    std::condition_variable wake;
};

} // namespace win
