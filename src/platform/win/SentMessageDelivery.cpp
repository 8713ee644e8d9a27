/*
 * Takes a sent message off the queue, runs its window procedure without the kernel lock, and wakes
 * the sender under it again.
 */
#include "platform/win/SentMessageDelivery.h"

#include "platform/win/WindowTable.h"

namespace win {

namespace {

void answer(SentMessage& message, LRESULT result)
{
    message.result = result;
    message.done = true;
    // Once the lock is released the sender may return and its message vanish, so nothing touches
    // the message after this.
    message.sender->wake.notify_all();
}

} // namespace

bool deliverSentMessage(MessageQueue& queue, KernelLock& lock)
{
    SentMessage* message = queue.takeSent();
    if (!message)
        return false;
    // Released so that the procedure can call functions that take the lock, and other threads can
    // go on queueing.
    lock.unlock();
    LRESULT result = 0;
    try {
        result = invokeWindow(message->hwnd, message->message, message->wParam, message->lParam);
    } catch (...) {
        lock.lock();
        answer(*message, 0);
        throw;
    }
    lock.lock();
    answer(*message, result);
    return true;
}

} // namespace win
