#pragma once

#include "platform/win/Kernel.h"
#include "platform/win/MessageQueue.h"
#include "platform/win/Types.h"
#include "platform/win/Waiter.h"

#include <array>
#include <chrono>
#include <functional>
#include <memory>

namespace win {

// What this layer keeps for one thread: its identifier, what it sleeps on, its message queue and its
// input state. The queue is made on first use, as the window system gives a thread a queue at its first
// call that needs one; only then can other threads post to it.
class ThreadState {
public:
    static ThreadState& current();

    ThreadState();
    ~ThreadState();
    ThreadState(const ThreadState&) = delete;
    ThreadState& operator=(const ThreadState&) = delete;

    DWORD id() const { return id_; }
    Waiter& waiter() { return waiter_; }
    MessageQueue& queue(KernelLock& lock);
    std::shared_ptr<MessageQueue> sharedQueue(KernelLock& lock);
    // The queue if the thread has been given one, else null. Only for the thread itself, without the
    // kernel lock: the thread alone gives itself its queue, and keeps it until it ends.
    MessageQueue* existingQueue() const { return queue_.get(); }

    // The queue of thread `threadId`, or null when that thread has none (or has ended).
    static std::shared_ptr<MessageQueue> queueOf(DWORD threadId, KernelLock& lock);

    // Focus, capture and cursor belong to the thread, as the window system keeps them per input queue.
    // Only the thread itself touches them.
    HWND focus = nullptr;
    HWND capture = nullptr;
    HCURSOR cursor = nullptr;
    std::function<void(HCURSOR)> cursorListener;
    int waitCursorCount = 0;
    HCURSOR cursorBeforeWait = nullptr;
    // Virtual keys held down, as the key messages this thread has taken from its queue say.
    std::array<bool, 256> keysDown{};
    // A screen's event loop that waits with the queue let run (see ForeignEvents.h); empty for none.
    std::function<void()> foreignEvents;
    std::chrono::milliseconds foreignEventPeriod{0};

private:
    DWORD id_;
    Waiter waiter_;
    std::shared_ptr<MessageQueue> queue_;
};

} // namespace win
