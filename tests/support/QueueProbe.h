#pragma once

#include "platform/win/MessageQueue.h"
#include "platform/win/ThreadState.h"

#include <chrono>
#include <thread>

namespace testsupport {

// Waits until the calling thread's queue holds a message of a kind in `kinds` (QS_ bits) that another
// thread is queuing, without handling or removing anything: a test can then tell which retrieval takes
// it. False after ten seconds, so that a fault fails the test instead of hanging it.
inline bool waitUntilQueued(win::DWORD kinds)
{
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        const win::MessageQueue* queue = win::ThreadState::current().existingQueue();
        if (queue && (queue->waitingKinds() & kinds) != 0)
            return true;
        if (std::chrono::steady_clock::now() > giveUp)
            return false;
        std::this_thread::yield();
    }
}

} // namespace testsupport
