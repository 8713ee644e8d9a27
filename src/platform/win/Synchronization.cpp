/*
 * Implements events and waitable timers as objects in the handle table. Each call checks its
 * arguments, takes the kernel lock and holds it from the handle lookup through the change, so a
 * CloseHandle on another thread cannot remove the object in between. A handle that yields no
 * object of the wanted type gives FALSE.
 */
#include "platform/win/Synchronization.h"

#include "platform/win/Event.h"
#include "platform/win/HandleTable.h"
#include "platform/win/Kernel.h"
#include "platform/win/WaitableTimer.h"

#include <chrono>
#include <memory>

namespace win {

namespace {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>; // 100 ns units

// Seconds from 1 January 1601 to 1 January 1970.
constexpr std::int64_t secondsFrom1601To1970 = 11'644'473'600;

EventReset resetOf(BOOL manualReset) { return manualReset ? EventReset::Manual : EventReset::Automatic; }

// Turns either form of due time into a point on Clock. For example -10,000,000 is ten million
// units of 100 ns, one second from now.
Clock::time_point dueTimeOf(std::int64_t dueTime)
{
    Clock::time_point now = Clock::now();
    if (dueTime <= 0)
        return now + std::chrono::duration_cast<Clock::duration>(Ticks(-dueTime));
    // The system clock counts from 1970 and `dueTime` from 1601, so the offset is added before
    // subtracting. A target three seconds ahead leaves 30,000,000 ticks; one already past becomes
    // `now` and is due at once.
    auto sinceUnixEpoch = std::chrono::duration_cast<Ticks>(std::chrono::system_clock::now().time_since_epoch());
    Ticks until = Ticks(dueTime) - (sinceUnixEpoch + std::chrono::seconds(secondsFrom1601To1970));
    return until <= Ticks::zero() ? now : now + std::chrono::duration_cast<Clock::duration>(until);
}

} // namespace

HANDLE CreateEventW(SECURITY_ATTRIBUTES*, BOOL manualReset, BOOL initialState, const char16_t* name)
{
    if (name)
        return nullptr;
    KernelLock lock(kernelMutex());
    // The table is given shared ownership, and the handle it returns is the caller's only way to
    // the object.
    return HandleTable::instance().add(std::make_shared<Event>(resetOf(manualReset), initialState != FALSE), lock);
}

BOOL SetEvent(HANDLE event)
{
    KernelLock lock(kernelMutex());
    Event* object = HandleTable::instance().findAs<Event>(event, lock);
    if (!object)
        return FALSE;
    object->set();
    return TRUE;
}

BOOL ResetEvent(HANDLE event)
{
    KernelLock lock(kernelMutex());
    Event* object = HandleTable::instance().findAs<Event>(event, lock);
    if (!object)
        return FALSE;
    object->clear();
    return TRUE;
}

HANDLE CreateWaitableTimerW(SECURITY_ATTRIBUTES*, BOOL manualReset, const char16_t* name)
{
    if (name)
        return nullptr;
    KernelLock lock(kernelMutex());
    return HandleTable::instance().add(std::make_shared<WaitableTimer>(resetOf(manualReset)), lock);
}

BOOL SetWaitableTimer(HANDLE timer, const LARGE_INTEGER* dueTime, LONG period, PTIMERAPCROUTINE routine, void*,
                      BOOL)
{
    // Refused before the lookup, so a timer already running keeps its old setting. The routine's
    // argument and the resume flag are ignored.
    if (!dueTime || period < 0 || routine)
        return FALSE;
    KernelLock lock(kernelMutex());
    WaitableTimer* object = HandleTable::instance().findAs<WaitableTimer>(timer, lock);
    if (!object)
        return FALSE;
    object->set(dueTimeOf(dueTime->QuadPart), std::chrono::milliseconds(period));
    return TRUE;
}

BOOL CancelWaitableTimer(HANDLE timer)
{
    KernelLock lock(kernelMutex());
    WaitableTimer* object = HandleTable::instance().findAs<WaitableTimer>(timer, lock);
    if (!object)
        return FALSE;
    object->cancel();
    return TRUE;
}

BOOL CloseHandle(HANDLE handle)
{
    KernelLock lock(kernelMutex());
    return HandleTable::instance().remove(handle, lock) ? TRUE : FALSE;
}

} // namespace win
