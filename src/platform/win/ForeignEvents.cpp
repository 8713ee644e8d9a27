/*
 * Swaps a thread's foreign-event function and period on construction and puts the earlier pair
 * back on destruction, so nested loops must end in reverse order, on the thread that made them.
 */
#include "platform/win/ForeignEvents.h"

#include "platform/win/ThreadState.h"

#include <utility>

namespace win {

ForeignEventLoop::ForeignEventLoop(std::function<void()> dispatch, std::chrono::milliseconds period)
{
    ThreadState& thread = ThreadState::current();
    previous_ = std::exchange(thread.foreignEvents, std::move(dispatch));
    previousPeriod_ = std::exchange(thread.foreignEventPeriod, period);
}

ForeignEventLoop::~ForeignEventLoop()
{
    ThreadState& thread = ThreadState::current();
    thread.foreignEvents = std::move(previous_);
    thread.foreignEventPeriod = previousPeriod_;
}

} // namespace win
