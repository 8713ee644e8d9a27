#include "platform/win/Synchronization.h"

#include "platform/win/HandleTable.h"
#include "platform/win/Kernel.h"
#include "platform/win/Messages.h"
#include "platform/win/SentMessageDelivery.h"
#include "platform/win/ThreadState.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace win {

namespace {

using Objects = std::vector<std::shared_ptr<KernelObject>>;

// Keeps the waiting thread on the objects' lists for the length of one wait.
class Registration {
public:
    Registration(const Objects& objects, Waiter& waiter) : objects_(objects), waiter_(waiter)
    {
        for (const auto& object : objects_)
            object->addWaiter(waiter_);
    }
    ~Registration()
    {
        for (const auto& object : objects_)
            object->removeWaiter(waiter_);
    }
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;

private:
    const Objects& objects_;
    Waiter& waiter_;
};

// Takes the signal that ends the wait, if there is one: the index of the first signalled object, or 0
// when `waitAll` and every object is signalled (then all of them are taken at once).
std::optional<DWORD> takeSignal(const Objects& objects, bool waitAll, Clock::time_point now)
{
    if (waitAll) {
        bool all = true;
        for (const auto& object : objects)
            all = object->isSignalled(now) && all; // every timer looks at the clock
        if (!all)
            return std::nullopt;
        for (const auto& object : objects)
            object->acquire();
        return 0;
    }
    for (DWORD index = 0; index < objects.size(); ++index) {
        if (objects[index]->isSignalled(now)) {
            objects[index]->acquire();
            return index;
        }
    }
    return std::nullopt;
}

void earliest(std::optional<Clock::time_point>& time, std::optional<Clock::time_point> candidate)
{
    if (candidate && (!time || *candidate < *time))
        time = candidate;
}

// The one wait behind the three wait functions; `withQueue` adds the calling thread's queue.
DWORD wait(DWORD count, const HANDLE* handles, bool waitAll, DWORD milliseconds, bool withQueue, DWORD wakeMask)
{
    if (count > MAXIMUM_WAIT_OBJECTS || (count > 0 && !handles))
        return WAIT_FAILED;
    ThreadState& thread = ThreadState::current();
    KernelLock lock(kernelMutex());
    Objects objects;
    for (DWORD index = 0; index < count; ++index) {
        auto object = HandleTable::instance().find(handles[index], lock);
        if (!object)
            return WAIT_FAILED;
        objects.push_back(std::move(object));
    }
    MessageQueue* queue = withQueue ? &thread.queue(lock) : nullptr;
    std::optional<Clock::time_point> deadline;
    if (milliseconds != INFINITE)
        deadline = Clock::now() + std::chrono::milliseconds(milliseconds);

    // A screen's loop installed for this thread runs between rounds of a wait with the queue.
    const bool foreign = queue && thread.foreignEvents;
    Clock::time_point foreignDue = Clock::now() + thread.foreignEventPeriod;

    Registration registration(objects, thread.waiter());
    for (;;) {
        if (queue)
            deliverSentMessages(*queue, lock);
        Clock::time_point now = Clock::now();
        if (auto index = takeSignal(objects, waitAll, now))
            return WAIT_OBJECT_0 + *index;
        if (queue && queue->hasWaiting(wakeMask, now))
            return WAIT_OBJECT_0 + count;
        if (deadline && now >= *deadline)
            return WAIT_TIMEOUT;
        if (foreign && now >= foreignDue) {
            // The screen's handlers may post, send and wait themselves: the lock is not held meanwhile,
            // and everything is looked at again afterwards.
            lock.unlock();
            const std::function<void()> dispatch = thread.foreignEvents;
            if (dispatch)
                dispatch();
            lock.lock();
            foreignDue = Clock::now() + thread.foreignEventPeriod;
            continue;
        }

        std::optional<Clock::time_point> wakeAt = deadline;
        if (foreign)
            earliest(wakeAt, foreignDue);
        for (const auto& object : objects)
            earliest(wakeAt, object->nextChange());
        if (queue && (wakeMask & QS_TIMER))
            earliest(wakeAt, queue->nextTimerDue());
        if (wakeAt)
            thread.waiter().wake.wait_until(lock, *wakeAt);
        else
            thread.waiter().wake.wait(lock);
    }
}

} // namespace

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
    return wait(1, &handle, false, milliseconds, false, 0);
}

DWORD WaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds)
{
    if (count == 0)
        return WAIT_FAILED;
    return wait(count, handles, waitAll != FALSE, milliseconds, false, 0);
}

DWORD MsgWaitForMultipleObjects(DWORD count, const HANDLE* handles, BOOL waitAll, DWORD milliseconds,
                                DWORD wakeMask)
{
    if (waitAll)
        return WAIT_FAILED;
    return wait(count, handles, false, milliseconds, true, wakeMask);
}

void Sleep(DWORD milliseconds)
{
    if (milliseconds == 0)
        std::this_thread::yield();
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

} // namespace win
