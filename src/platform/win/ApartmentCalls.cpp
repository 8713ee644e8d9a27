#include "platform/win/ApartmentCalls.h"

#include "platform/com/ApartmentChannel.h"
#include "platform/win/Message.h"
#include "platform/win/ThreadState.h"

namespace win {

namespace {

// Runs on the thread entering its apartment: gives it its queue now, so that calls can be posted to it
// from the start.
com::ApartmentChannel::Waker wakerForThisThread()
{
    ThreadState& thread = ThreadState::current();
    {
        KernelLock lock(kernelMutex());
        (void)thread.sharedQueue(lock);
    }
    const DWORD id = thread.id();
    return [id] { (void)PostThreadMessageW(id, WM_APARTMENT_CALLS, 0, 0); };
}

// Every apartment of a process with this layer is woken through its thread's message queue.
[[maybe_unused]] const bool wakerInstalled = (com::setApartmentWakerFactory(&wakerForThisThread), true);

} // namespace

} // namespace win
