#include "platform/win/WaitableTimer.h"

namespace win {

void WaitableTimer::set(Clock::time_point due, Clock::duration period)
{
    signalled_ = false;
    armed_ = true;
    due_ = due;
    period_ = period;
    wakeWaiters(); // a wait already running must learn the new due time
}

bool WaitableTimer::isSignalled(Clock::time_point now)
{
    if (armed_ && now >= due_) {
        signalled_ = true;
        if (period_ > Clock::duration::zero())
            due_ += period_ * ((now - due_) / period_ + 1); // the next tick after now, on the same beat
        else
            armed_ = false;
    }
    return signalled_;
}

void WaitableTimer::acquire()
{
    if (reset_ == EventReset::Automatic)
        signalled_ = false;
}

std::optional<Clock::time_point> WaitableTimer::nextChange() const
{
    if (!armed_)
        return std::nullopt;
    return due_;
}

} // namespace win
