/*
 * Reads the system's coarse monotonic clock and its tick, both as durations of the steady clock's
 * type; a failed call gives the largest duration.
 */
#include "platform/win/CoarseClock.h"

#include <time.h>

namespace win {

namespace {

Clock::duration fromTimespec(const timespec& time)
{
    // Both parts are added before the cast, so rounding happens only once.
    return std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(time.tv_sec) +
                                                       std::chrono::nanoseconds(time.tv_nsec));
}

} // namespace

Clock::duration CoarseClock::now()
{
    timespec time{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &time) != 0)
        return Clock::duration::max();
    return fromTimespec(time);
}

Clock::duration CoarseClock::resolution()
{
    timespec time{};
    if (clock_getres(CLOCK_MONOTONIC_COARSE, &time) != 0)
        return Clock::duration::max();
    return fromTimespec(time);
}

} // namespace win
