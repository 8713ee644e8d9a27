#include "platform/win/TimerGlance.h"

#include <algorithm>

namespace win {

bool TimerGlance::mustLook(Clock::duration coarseNow)
{
    // Stays at 0 until a look is noted, also when the look failed (a sent message's handler threw).
    if (stepsLeft_ > 0)
        --stepsLeft_;
    return stepsLeft_ == 0 || coarseNow >= quietUntil_;
}

void TimerGlance::looked(Clock::duration coarseAtLook, Clock::time_point preciseAtLook,
                         std::optional<Clock::time_point> nextDue, Clock::duration coarseResolution)
{
    stepsLeft_ = kStepsPerLook;
    if (!nextDue || coarseAtLook == Clock::duration::max() || coarseResolution == Clock::duration::max()) {
        // No timer (a new one calls lookNext), or no coarse clock to tell by: the count alone decides.
        quietUntil_ = nextDue ? Clock::duration::min() : Clock::duration::max();
        return;
    }
    const Clock::duration dueIn = *nextDue - preciseAtLook;
    if (dueIn <= Clock::duration::zero()) {
        quietUntil_ = Clock::duration::min(); // due already (a posted message came first): look again
        return;
    }
    // Later on, precise - preciseAtLook <= (coarse + resolution) - coarseAtLook, since the coarse clock
    // trails the precise one by less than its resolution and read no later than it at the look. So the
    // precise clock cannot have reached `nextDue` while the coarse one reads less than this. A timer due
    // sooner than that is looked at once the coarse clock has moved on (or by the count), not at every
    // step meanwhile: its WM_TIMER may then come up to one tick late, as a low-priority message may.
    quietUntil_ = std::max(coarseAtLook + dueIn - coarseResolution, coarseAtLook + Clock::duration(1));
}

} // namespace win
