/*
 * Gives each thread its state on first use and lets other threads find its queue by identifier.
 * The map of queues has no lock of its own: it is used only while the kernel lock is held, which
 * the KernelLock parameters ask callers to prove.
 */
#include "platform/win/ThreadState.h"

#include "platform/win/Cursor.h"
#include "platform/win/WindowTable.h"

#include <atomic>
#include <unordered_map>

namespace win {

namespace {

std::unordered_map<DWORD, std::shared_ptr<MessageQueue>>& queuesByThread()
{
    static std::unordered_map<DWORD, std::shared_ptr<MessageQueue>> queues;
    return queues;
}

DWORD newThreadId()
{
    // Atomic because the constructor runs without the kernel lock. The first identifier is 1.
    static std::atomic<DWORD> last{0};
    return ++last;
}

} // namespace

ThreadState& ThreadState::current()
{
    thread_local ThreadState state;
    return state;
}

ThreadState::ThreadState() : cursor(LoadCursorW(nullptr, IDC_ARROW)), id_(newThreadId()) {}

// A thread's windows and queue end with it: senders still waiting for it are answered with 0.
ThreadState::~ThreadState()
{
    KernelLock lock(kernelMutex());
    if (queue_) {
        // Others may still hold the queue through a shared pointer. Closing it clears its pointer
        // to waiter_, which dies with this object, and makes later posts fail.
        queue_->close();
        queuesByThread().erase(id_);
    }
    WindowTable::instance().removeOwnedBy(id_, lock);
}

MessageQueue& ThreadState::queue(KernelLock&)
{
    if (!queue_) {
        queue_ = std::make_shared<MessageQueue>(waiter_);
        queuesByThread().emplace(id_, queue_);
    }
    return *queue_;
}

std::shared_ptr<MessageQueue> ThreadState::sharedQueue(KernelLock& lock)
{
    // Called for its effect: it makes the queue if there is none yet.
    queue(lock);
    return queue_;
}

std::shared_ptr<MessageQueue> ThreadState::queueOf(DWORD threadId, KernelLock&)
{
    auto found = queuesByThread().find(threadId);
    return found == queuesByThread().end() ? nullptr : found->second;
}

} // namespace win
