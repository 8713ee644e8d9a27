/*
 * Sets and kills window timers in the queue of the window's thread, where find later turns a due
 * one into WM_TIMER. Both calls work only from the thread that owns the window.
 */
#include "platform/win/Timer.h"

#include "platform/win/Kernel.h"
#include "platform/win/ThreadState.h"
#include "platform/win/WindowTable.h"

#include <algorithm>
#include <chrono>

namespace win {

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse, TIMERPROC procedure)
{
    if (procedure)
        return 0;
    ThreadState& thread = ThreadState::current();
    KernelLock lock(kernelMutex());
    WindowEntry* entry = WindowTable::instance().find(hwnd, lock);
    if (!entry || entry->threadId != thread.id())
        return 0;
    // Shorter intervals are raised to the minimum, so the queue never gets a period below it.
    auto period = std::chrono::milliseconds(std::max(elapse, USER_TIMER_MINIMUM));
    entry->queue->setTimer(hwnd, id, period, Clock::now());
    // Zero means failure, so success with identifier 0 returns 1, while the queue keeps the timer
    // under 0.
    return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id)
{
    ThreadState& thread = ThreadState::current();
    KernelLock lock(kernelMutex());
    WindowEntry* entry = WindowTable::instance().find(hwnd, lock);
    if (!entry || entry->threadId != thread.id())
        return FALSE;
    // FALSE also when the window has no timer with this identifier.
    return entry->queue->killTimer(hwnd, id) ? TRUE : FALSE;
}

} // namespace win
