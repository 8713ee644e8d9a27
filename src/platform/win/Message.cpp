/*
 * Posts, sends, retrieves and dispatches window messages through per-thread queues guarded by the
 * kernel lock. A posted message waits in its owner's queue until a loop takes it and passes it to
 * DispatchMessageW. A sent one runs at once on the owner's thread, or blocks a sender on another
 * thread until it is answered.
 */
#include "platform/win/Message.h"

#include "platform/com/ApartmentChannel.h"
#include "platform/win/ApartmentCalls.h"

#include "platform/win/Input.h"
#include "platform/win/Kernel.h"
#include "platform/win/Messages.h"
#include "platform/win/SentMessageDelivery.h"
#include "platform/win/ThreadState.h"
#include "platform/win/WindowTable.h"

#include <exception>

namespace win {

namespace {

WindowTable& table() { return WindowTable::instance(); }

// The character a key types without Shift, or 0 for a key that types none.
WPARAM characterOf(WPARAM key)
{
    if (key >= 'A' && key <= 'Z')
        return key - 'A' + 'a';
    if ((key >= '0' && key <= '9') || key == VK_SPACE || key == VK_RETURN || key == VK_BACK ||
        key == VK_ESCAPE || key == VK_TAB)
        return key;
    return 0;
}

MSG queued(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    return MSG{hwnd, message, wParam, lParam, GetTickCount(), {}};
}

} // namespace

BOOL PostMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ThreadState& thread = ThreadState::current();
    KernelLock lock(kernelMutex());
    if (!hwnd)
        return thread.queue(lock).post(queued(nullptr, message, wParam, lParam)) ? TRUE : FALSE;
    WindowEntry* entry = table().find(hwnd, lock);
    return entry && entry->queue->post(queued(hwnd, message, wParam, lParam)) ? TRUE : FALSE;
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
    KernelLock lock(kernelMutex());
    auto queue = ThreadState::queueOf(threadId, lock);
    return queue && queue->post(queued(nullptr, message, wParam, lParam)) ? TRUE : FALSE;
}

LRESULT SendMessageW(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    ThreadState& thread = ThreadState::current();
    KernelLock lock(kernelMutex());
    WindowEntry* entry = table().find(hwnd, lock);
    if (!entry)
        return 0;
    if (entry->threadId == thread.id()) {
        // The window procedure may post or send in turn, which locks the same mutex, so it must be
        // free here. `entry` is not used after this point, as it is only protected under the lock.
        lock.unlock();
        return invokeWindow(hwnd, message, wParam, lParam);
    }

    SentMessage sent{hwnd, message, wParam, lParam, &thread.waiter(), 0, false};
    if (!entry->queue->send(sent))
        return 0;
    // `sent` lives on this stack until answered, so a failure of a message handled meanwhile waits too.
    MessageQueue& own = thread.queue(lock);
    std::exception_ptr failure;
    // Each turn handles a message sent to this thread, or sleeps when there is none. Sleeping
    // releases the lock so that the other thread can answer, and `done` is tested again after
    // every wake-up.
    while (!sent.done) {
        try {
            if (!deliverSentMessage(own, lock))
                thread.waiter().wake.wait(lock);
        } catch (...) {
            // Only the first failure is kept; it is rethrown after the answer has come, in place
            // of the result.
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    return sent.result;
}

BOOL GetMessageW(MSG* message, HWND hwnd, UINT first, UINT last)
{
    ThreadState& thread = ThreadState::current();
    KernelLock lock(kernelMutex());
    // HWND(-1) is a filter value for thread messages, not a window, so it skips the ownership
    // test.
    if (hwnd && hwnd != reinterpret_cast<HWND>(static_cast<std::intptr_t>(-1))) {
        WindowEntry* entry = table().find(hwnd, lock);
        if (!entry || entry->threadId != thread.id())
            return -1;
    }
    MessageQueue& queue = thread.queue(lock);
    for (;;) {
        // Repeated on every turn, so senders get their answers even while no posted message passes
        // the filter.
        deliverSentMessages(queue, lock);
        if (auto found = queue.find({hwnd, first, last}, true)) {
            *message = *found;
            // Key state changes when the message is taken, not when it is posted, so GetKeyState
            // in its handler agrees with it.
            noteKeyMessage(*message);
            return found->message == WM_QUIT ? FALSE : TRUE;
        }
        // WM_TIMER comes from the due time and not from a post, so the sleep must end by then.
        if (auto due = queue.nextTimerDue())
            thread.waiter().wake.wait_until(lock, *due);
        else
            thread.waiter().wake.wait(lock);
    }
}

BOOL TranslateMessage(const MSG* message)
{
    if (message->message != WM_KEYDOWN)
        return FALSE;
    WPARAM character = characterOf(message->wParam);
    if (!character)
        return FALSE;
    ThreadState& thread = ThreadState::current();
    KernelLock lock(kernelMutex());
    // Goes to the front: with a second WM_KEYDOWN already waiting, the first key's WM_CHAR still
    // comes before it.
    thread.queue(lock).postFirst(queued(message->hwnd, WM_CHAR, character, message->lParam));
    return TRUE;
}

LRESULT DispatchMessageW(const MSG* message)
{
    if (!message->hwnd) {
        // Thread messages have no window procedure; apart from this wake-up they are dropped here.
        if (message->message == WM_APARTMENT_CALLS)
            (void)com::servePendingCalls();
        return 0;
    }
    return invokeWindow(message->hwnd, message->message, message->wParam, message->lParam);
}

void PostQuitMessage(int exitCode)
{
    ThreadState& thread = ThreadState::current();
    KernelLock lock(kernelMutex());
    thread.queue(lock).postQuit(exitCode);
}

DWORD GetCurrentThreadId() { return ThreadState::current().id(); }

DWORD GetTickCount()
{
    // Time counts from the first call in the process, so only differences between two values mean
    // anything.
    static const Clock::time_point start = Clock::now();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}

std::size_t pumpPending()
{
    std::size_t dispatched = 0;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            // PeekMessageW has removed WM_QUIT, so it is queued again for the outer loop. Without
            // the break this loop would keep taking and reposting it.
            PostQuitMessage(static_cast<int>(message.wParam));
            break;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
        ++dispatched;
    }
    return dispatched;
}

} // namespace win
