#pragma once

#include "platform/win/Kernel.h"

#include <optional>

namespace win {

// Decides when long work that offers its thread's queue one message between its steps looks at the
// thread's timers. A look reads the precise clock under the kernel lock; a step in between reads only
// the coarse clock (see CoarseClock), and looks once a timer may be due by it. As the coarse clock may
// fall further behind than its resolution (a late tick), every kStepsPerLook-th step looks anyway. A
// due timer's WM_TIMER thus comes at most one tick of the coarse clock or kStepsPerLook steps late,
// whichever is sooner.
class TimerGlance {
public:
    static constexpr unsigned kStepsPerLook = 64;

    // Whether this step must look at the timers; `coarseNow` is the coarse clock's reading.
    bool mustLook(Clock::duration coarseNow);
    // The timers were looked at: the coarse clock read `coarseAtLook` just before the precise one read
    // `preciseAtLook`, and the earliest timer is due at `nextDue` (none without timers).
    void looked(Clock::duration coarseAtLook, Clock::time_point preciseAtLook,
                std::optional<Clock::time_point> nextDue, Clock::duration coarseResolution);
    // The next step looks: a timer was set, which may be due before what the last look saw.
    void lookNext() { stepsLeft_ = 0; }

private:
    unsigned stepsLeft_ = 0;
    Clock::duration quietUntil_{}; // on the coarse clock: no timer is due before it reads this
};

} // namespace win
