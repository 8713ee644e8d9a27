/*
 * Checks the conversions between calendar times, file times and local file times, where a file
 * time counts 100-nanosecond ticks from the start of 1601 in two 32-bit halves. The tests do their
 * arithmetic on plain 64-bit ticks, and fileTime and ticksOf translate at the edges. Local
 * conversions depend on the process's time zone, so each test that expects a local result holds a
 * TimeZone object while it converts.
 */
#include "platform/shell/FileTime.h"
#include "support/TimeZoneScope.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using com::FILETIME;
using ui::SYSTEMTIME;

// The first cast keeps the low 32 bits and the shift gives the high ones; ticksOf puts them
// together again.
FILETIME fileTime(std::uint64_t ticks)
{
    return {static_cast<com::DWORD>(ticks), static_cast<com::DWORD>(ticks >> 32)};
}

std::uint64_t ticksOf(const FILETIME& time)
{
    // The high half is widened before the shift, since shifting a 32-bit value by 32 is undefined.
    return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// 3,600 seconds of 10,000,000 ticks each.
constexpr std::uint64_t hour = 36'000'000'000;
// The first tick count that the conversions refuse; limit - 1 is the last valid one.
constexpr std::uint64_t limit = std::uint64_t{1} << 63;

using TimeZone = testsupport::TimeZoneScope;

TEST(FileTimeTest, CalendarTimesAndFileTimes)
{
    struct Case {
        // The third field is the day of the week, counted from Sunday as 0, and the day of the
        // month follows it: {1970, 1, 4, 1, ...} is Thursday, 1 January.
        SYSTEMTIME time; // with its day of the week, as FileTimeToSystemTime gives it back
        std::uint64_t ticks;
    };
    // The 1970 value is 134,774 days of 864,000,000,000 ticks. The last case is the final
    // millisecond of a leap day, 10,000 ticks short of midnight.
    const Case cases[] = {
        {{1601, 1, 1, 1, 0, 0, 0, 0}, 0},
        {{1970, 1, 4, 1, 0, 0, 0, 0}, 116'444'736'000'000'000},
        // The phone's epoch.
        {{1980, 1, 0, 6, 0, 0, 0, 0}, 119'604'384'000'000'000},
        {{2024, 7, 1, 1, 12, 30, 15, 250}, 133'643'106'152'500'000},
        {{2024, 2, 4, 29, 23, 59, 59, 999}, 133'537'247'999'990'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ticks);
        FILETIME converted;
        ASSERT_EQ(shell::SystemTimeToFileTime(&c.time, &converted), 1);
        EXPECT_EQ(ticksOf(converted), c.ticks);
        SYSTEMTIME back;
        ASSERT_EQ(shell::FileTimeToSystemTime(&converted, &back), 1);
        EXPECT_EQ(back, c.time);
    }
}

TEST(FileTimeTest, TheWeekdayGivenIsIgnoredAndTicksBelowAMillisecondAreDropped)
{
    const SYSTEMTIME wrongWeekday{1970, 1, 6, 1, 0, 0, 0, 0};
    FILETIME converted;
    ASSERT_EQ(shell::SystemTimeToFileTime(&wrongWeekday, &converted), 1);
    EXPECT_EQ(ticksOf(converted), 116'444'736'000'000'000u);

    // 9,999 ticks are one short of a millisecond, so rounding instead of cutting off would give a
    // millisecond of 1.
    const FILETIME withTicks = fileTime(116'444'736'000'009'999);
    SYSTEMTIME back;
    ASSERT_EQ(shell::FileTimeToSystemTime(&withTicks, &back), 1);
    EXPECT_EQ(back, (SYSTEMTIME{1970, 1, 4, 1, 0, 0, 0, 0}));
}

TEST(FileTimeTest, OutOfRange)
{
    FILETIME converted;
    // Each time breaks one rule only: a year before 1601, 29 February outside a leap year, month
    // 13, hour 24, and 1000 milliseconds.
    for (const SYSTEMTIME& invalid : {SYSTEMTIME{1600, 12, 0, 31, 0, 0, 0, 0}, SYSTEMTIME{2023, 2, 0, 29, 0, 0, 0, 0},
                                      SYSTEMTIME{2024, 13, 0, 1, 0, 0, 0, 0}, SYSTEMTIME{2024, 1, 0, 1, 24, 0, 0, 0},
                                      SYSTEMTIME{2024, 1, 0, 1, 0, 0, 0, 1000}}) {
        EXPECT_EQ(shell::SystemTimeToFileTime(&invalid, &converted), 0);
    }
    SYSTEMTIME time;
    const FILETIME last = fileTime(limit - 1);
    ASSERT_EQ(shell::FileTimeToSystemTime(&last, &time), 1);
    EXPECT_EQ(time, (SYSTEMTIME{30828, 9, 4, 14, 2, 48, 5, 477}));
    const FILETIME tooLate = fileTime(limit);
    EXPECT_EQ(shell::FileTimeToSystemTime(&tooLate, &time), 0);
    EXPECT_EQ(shell::FileTimeToLocalFileTime(&tooLate, &converted), 0);
    EXPECT_EQ(shell::LocalFileTimeToFileTime(&tooLate, &converted), 0);
}

TEST(FileTimeTest, LocalTimeFollowsTheZoneAndItsDaylightSavingAtThatMoment)
{
    // In this notation the offset is what must be added to local time to get UTC, so CET-1 is one
    // hour ahead. Summer time runs from the last Sunday in March to the last Sunday in October.
    const TimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    struct Case {
        const char* what;
        std::uint64_t universal;
        std::uint64_t local;
    };
    const std::uint64_t january = 133'497'792'000'000'000; // 2024-01-15 08:00:00 UTC
    const std::uint64_t july = 133'643'106'152'500'000;    // 2024-07-01 12:30:15.25 UTC
    // The offset must come from the date converted, not from today's: using one offset for both
    // dates would fail either the winter or the summer cases. The last case shows that single
    // ticks survive, unlike in a conversion to SYSTEMTIME.
    const Case cases[] = {
        {"winter", january, january + hour},
        {"summer, with the fraction of a second", july, july + 2 * hour},
        {"ticks below a second", july + 1234, july + 2 * hour + 1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FILETIME converted;
        const FILETIME universal = fileTime(c.universal);
        ASSERT_EQ(shell::FileTimeToLocalFileTime(&universal, &converted), 1);
        EXPECT_EQ(ticksOf(converted), c.local);
        const FILETIME local = fileTime(c.local);
        ASSERT_EQ(shell::LocalFileTimeToFileTime(&local, &converted), 1);
        EXPECT_EQ(ticksOf(converted), c.universal);
    }
}

TEST(FileTimeTest, TheZoneIsReadAgainWhenItChanges)
{
    const FILETIME universal = fileTime(133'497'792'000'000'000);
    FILETIME local;
    {
        // The inner scope ends this zone before the next one starts. A conversion that remembered
        // UTC from here would return the time unchanged below, instead of five hours earlier.
        const TimeZone zone("UTC0");
        ASSERT_EQ(shell::FileTimeToLocalFileTime(&universal, &local), 1);
        EXPECT_EQ(ticksOf(local), ticksOf(universal));
    }
    const TimeZone zone("EST5EDT,M3.2.0,M11.1.0");
    ASSERT_EQ(shell::FileTimeToLocalFileTime(&universal, &local), 1);
    EXPECT_EQ(ticksOf(local), ticksOf(universal) - 5 * hour);
}

TEST(FileTimeTest, ConversionsThatLeaveTheRangeFail)
{
    FILETIME converted;
    const FILETIME first = fileTime(0);
    {
        // West of Greenwich the first moment has no local time; east of it no universal one.
        const TimeZone zone("EST5");
        EXPECT_EQ(shell::FileTimeToLocalFileTime(&first, &converted), 0);
        // The other direction adds the five hours, so tick 0 stays in range.
        EXPECT_EQ(shell::LocalFileTimeToFileTime(&first, &converted), 1);
        EXPECT_EQ(ticksOf(converted), 5 * hour);
    }
    // Nine hours ahead of UTC: local tick 0 would need a negative universal time, and the last
    // valid time plus nine hours passes the limit.
    const TimeZone zone("JST-9");
    EXPECT_EQ(shell::LocalFileTimeToFileTime(&first, &converted), 0);
    const FILETIME last = fileTime(limit - 1);
    EXPECT_EQ(shell::FileTimeToLocalFileTime(&last, &converted), 0);
}

} // namespace
