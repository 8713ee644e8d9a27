#include "platform/win/KernelObject.h"

#include <algorithm>

namespace win {

void KernelObject::removeWaiter(Waiter& waiter)
{
    auto found = std::find(waiters_.begin(), waiters_.end(), &waiter);
    if (found != waiters_.end())
        waiters_.erase(found);
}

// Every waiter wakes and looks again: for an auto-reset object only the first to look takes the signal.
void KernelObject::wakeWaiters()
{
    for (Waiter* waiter : waiters_)
        waiter->wake.notify_all();
}

} // namespace win
