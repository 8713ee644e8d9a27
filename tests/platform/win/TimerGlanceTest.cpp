#include "platform/win/TimerGlance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace win;
using namespace std::chrono_literals;

constexpr Clock::duration kResolution = 4ms;
constexpr Clock::duration kNoCoarseClock = Clock::duration::max();

// The precise clock of these cases; the coarse one reads `coarse` at the same moments.
Clock::time_point precise(Clock::duration sinceStart) { return Clock::time_point(1h + sinceStart); }

// Which of the steps look at the timers: one letter per step, 'L' for a look, '.' for none.
std::string looks(TimerGlance& glance, const std::vector<Clock::duration>& coarseAtSteps)
{
    std::string result;
    for (Clock::duration coarse : coarseAtSteps)
        result += glance.mustLook(coarse) ? 'L' : '.';
    return result;
}

std::vector<Clock::duration> steps(std::size_t count, Clock::duration coarse)
{
    return std::vector<Clock::duration>(count, coarse);
}

TEST(TimerGlance, AStepLooksOnceATimerMayBeDueByTheCoarseClock)
{
    // At the look the coarse clock read 100 ms; the earliest timer is due 10 ms after the look. The precise
    // clock may run up to one resolution ahead of the coarse one, so from 106 ms on a step must look.
    struct Case {
        const char* why;
        Clock::duration coarseAtStep;
        bool looks;
    };
    const Case cases[] = {
        {"right after the look", 100ms, false},
        {"just before the due time less the resolution", 106ms - 1ns, false},
        {"the due time less the resolution", 106ms, true},
        {"the due time", 110ms, true},
        {"long after", 10s, true},
    };
    for (const Case& c : cases) {
        TimerGlance glance;
        glance.looked(100ms, precise(0ms), precise(10ms), kResolution);
        EXPECT_EQ(glance.mustLook(c.coarseAtStep), c.looks) << c.why;
    }
}

TEST(TimerGlance, ATimerDueWithinTheResolutionIsLookedAtOnceTheCoarseClockHasMoved)
{
    // Nothing finer than the coarse clock's tick tells when it is due: the steps do not look meanwhile.
    TimerGlance glance;
    glance.looked(100ms, precise(0ms), precise(1ms), kResolution);
    EXPECT_EQ(looks(glance, {100ms, 100ms, 100ms + 1ns}), "..L");
    glance.looked(100ms, precise(0ms), precise(4ms), kResolution);
    EXPECT_EQ(looks(glance, {100ms, 100ms + 1ns}), ".L");
}

TEST(TimerGlance, TheCountMakesEveryStepsPerLookThStepLookWhateverTheCoarseClockSays)
{
    const std::string quiet(TimerGlance::kStepsPerLook - 1, '.');
    TimerGlance glance;
    glance.looked(0ms, precise(0ms), precise(1h), kResolution);
    EXPECT_EQ(looks(glance, steps(TimerGlance::kStepsPerLook, 0ms)), quiet + "L");
    // Until the look is noted, every step keeps looking (a look whose sent message's handler threw).
    EXPECT_EQ(looks(glance, steps(3, 0ms)), "LLL");
    glance.looked(0ms, precise(0ms), precise(1h), kResolution);
    EXPECT_EQ(looks(glance, steps(TimerGlance::kStepsPerLook, 0ms)), quiet + "L");
}

TEST(TimerGlance, CasesWhereTheNextStepMustLook)
{
    {
        TimerGlance fresh; // nothing looked at yet
        EXPECT_TRUE(fresh.mustLook(0ms));
    }
    {
        TimerGlance glance; // a timer already due at the look
        glance.looked(50ms, precise(0ms), precise(-1ms), kResolution);
        EXPECT_EQ(looks(glance, {50ms, 50ms}), "LL");
    }
    {
        TimerGlance glance; // a timer set after the look: it may be due before the one the look saw
        glance.looked(0ms, precise(0ms), precise(1h), kResolution);
        EXPECT_EQ(looks(glance, {1ms, 2ms}), "..");
        glance.lookNext();
        EXPECT_TRUE(glance.mustLook(2ms));
    }
    {
        TimerGlance glance; // no coarse clock to tell by
        glance.looked(kNoCoarseClock, precise(0ms), precise(1h), kResolution);
        EXPECT_EQ(looks(glance, {kNoCoarseClock, kNoCoarseClock}), "LL");
        glance.looked(0ms, precise(0ms), precise(1h), kNoCoarseClock);
        EXPECT_EQ(looks(glance, {0ms}), "L");
    }
}

TEST(TimerGlance, WithoutTimersOnlyTheCountMakesAStepLook)
{
    TimerGlance glance;
    glance.looked(0ms, precise(0ms), std::nullopt, kResolution);
    EXPECT_EQ(looks(glance, steps(TimerGlance::kStepsPerLook, 10h)),
              std::string(TimerGlance::kStepsPerLook - 1, '.') + "L");
}

} // namespace
