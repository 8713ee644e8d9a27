#include "platform/win/Message.h"

#include "platform/win/CoarseClock.h"
#include "platform/win/Input.h"
#include "platform/win/Kernel.h"
#include "platform/win/Messages.h"
#include "platform/win/SentMessageDelivery.h"
#include "platform/win/ThreadState.h"

namespace win {

namespace {

enum class TimerLook { NotNoted, Noted };

DWORD kindsOf(UINT removeFlags)
{
    DWORD kinds = removeFlags >> 16;
    if (kinds == 0)
        return QS_ALLINPUT;
    if (kinds & QS_ALLPOSTMESSAGE)
        kinds |= QS_POSTMESSAGE;
    return kinds;
}

// Whether a peek for `kinds` would find nothing, told without the kernel lock by what the queue last
// published; anything else is decided under the lock.
bool nothingWaiting(const MessageQueue& queue, DWORD kinds)
{
    const DWORD waiting = queue.waitingKinds() & kinds;
    return waiting == 0 || (waiting == QS_TIMER && !queue.hasTimerDue(Clock::now()));
}

BOOL peekUnderLock(ThreadState& thread, MSG* message, const MessageFilter& filter, UINT removeFlags, TimerLook look)
{
    KernelLock lock(kernelMutex());
    MessageQueue& queue = thread.queue(lock);
    if (filter.kinds & QS_SENDMESSAGE)
        deliverSentMessages(queue, lock);
    const bool remove = (removeFlags & PM_REMOVE) != 0;
    auto found = queue.find(filter, remove);
    if (look == TimerLook::Noted)
        queue.noteTimerLook();
    if (!found)
        return FALSE;
    *message = *found;
    if (remove)
        noteKeyMessage(*message);
    return TRUE;
}

} // namespace

BOOL PeekMessageW(MSG* message, HWND hwnd, UINT first, UINT last, UINT removeFlags)
{
    ThreadState& thread = ThreadState::current();
    const MessageFilter filter{hwnd, first, last, kindsOf(removeFlags)};
    // A thread without a queue yet gets one from the peek under the lock.
    if (const MessageQueue* queue = thread.existingQueue(); queue && nothingWaiting(*queue, filter.kinds))
        return FALSE;
    return peekUnderLock(thread, message, filter, removeFlags, TimerLook::NotNoted);
}

BOOL peekMessageBetweenSteps(MSG* message)
{
    ThreadState& thread = ThreadState::current();
    MessageQueue* queue = thread.existingQueue();
    if (!queue)
        return PeekMessageW(message, nullptr, 0, 0, PM_REMOVE);
    const DWORD waiting = queue->waitingKinds();
    if (waiting == 0)
        return FALSE;
    // WM_TIMER is the last kind a peek gives: leaving timers out for a step changes nothing but when a
    // due one comes.
    const bool lookAtTimers = (waiting & QS_TIMER) && queue->timerGlance().mustLook(CoarseClock::now());
    if (waiting == QS_TIMER && !lookAtTimers)
        return FALSE;
    MessageFilter filter;
    if (!lookAtTimers)
        filter.kinds &= ~QS_TIMER;
    return peekUnderLock(thread, message, filter, PM_REMOVE, lookAtTimers ? TimerLook::Noted : TimerLook::NotNoted);
}

} // namespace win
