/*
 * Converts between calendar fields, UTC file times and local file times, all by way of one 64-bit
 * tick count. The calendar conversions are plain arithmetic from 1601. The local ones split the
 * ticks into host seconds and a remainder, let the C library apply the time zone to the seconds,
 * and join the two again, so the part below a second survives. Output is written only on success.
 */
#include "platform/shell/FileTime.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <ctime>

namespace shell {
namespace {

using std::chrono::sys_days;

constexpr std::uint64_t ticksPerSecond = 10'000'000;
constexpr std::uint64_t ticksPerMillisecond = 10'000;
constexpr std::uint64_t millisecondsPerDay = 86'400'000;
constexpr std::int64_t secondsFrom1601To1970 = 11'644'473'600;
// File times at or past 2^63 are refused, as the PC refuses them.
constexpr std::uint64_t limit = std::uint64_t{1} << 63;

constexpr sys_days fileTimeEpoch = sys_days{std::chrono::year{1601} / 1 / 1};

std::uint64_t ticksOf(const FILETIME& time)
{
    return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

FILETIME fileTimeOf(std::uint64_t ticks)
{
    return {static_cast<com::DWORD>(ticks), static_cast<com::DWORD>(ticks >> 32)};
}

// Whole seconds of the host's clock (since 1970, possibly negative) and the ticks that remain.
struct Split {
    std::time_t seconds;
    std::uint64_t fraction;
};

Split split(std::uint64_t ticks)
{
    // Dividing before the epoch shift keeps the remainder non-negative even before 1970: 5 ticks
    // become -11644473600 seconds and a fraction of 5.
    return {static_cast<std::time_t>(static_cast<std::int64_t>(ticks / ticksPerSecond) - secondsFrom1601To1970),
            ticks % ticksPerSecond};
}

// The file time of host seconds plus ticks; false when it falls outside 0 to 2^63.
bool join(std::int64_t seconds, std::uint64_t fraction, FILETIME* out)
{
    const std::int64_t since1601 = seconds + secondsFrom1601To1970;
    // Compared by division, since multiplying first could overflow; the subtraction leaves room
    // for the fraction, so the sum stays below the limit.
    if (since1601 < 0 || static_cast<std::uint64_t>(since1601) > (limit - 1 - fraction) / ticksPerSecond)
        return false;
    *out = fileTimeOf(static_cast<std::uint64_t>(since1601) * ticksPerSecond + fraction);
    return true;
}

} // namespace

BOOL SystemTimeToFileTime(const ui::SYSTEMTIME* time, FILETIME* fileTime)
{
    if (!time || !fileTime || !ui::isValidSystemTime(*time))
        return 0;
    const sys_days day{std::chrono::year{time->wYear} / time->wMonth / time->wDay};
    // Relies on the validity check above: a day before 1601 would give a negative count and wrap
    // to a huge unsigned one.
    const auto days = static_cast<std::uint64_t>((day - fileTimeEpoch).count());
    const std::uint64_t seconds = days * 86'400 + time->wHour * 3'600u + time->wMinute * 60u + time->wSecond;
    *fileTime = fileTimeOf((seconds * 1'000 + time->wMilliseconds) * ticksPerMillisecond);
    return 1;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, ui::SYSTEMTIME* time)
{
    if (!fileTime || !time || ticksOf(*fileTime) >= limit)
        return 0;
    const std::uint64_t milliseconds = ticksOf(*fileTime) / ticksPerMillisecond;
    const sys_days day = fileTimeEpoch + std::chrono::days{milliseconds / millisecondsPerDay};
    const std::chrono::year_month_day date{day};
    // Peeled from the smallest unit up: 3723004 ms leaves 4 ms and 3723 s, which is 3 s, 62 % 60 =
    // 2 min and 1 h.
    std::uint64_t ofDay = milliseconds % millisecondsPerDay;
    time->wYear = static_cast<ui::WORD>(static_cast<int>(date.year()));
    time->wMonth = static_cast<ui::WORD>(static_cast<unsigned>(date.month()));
    time->wDay = static_cast<ui::WORD>(static_cast<unsigned>(date.day()));
    time->wDayOfWeek = static_cast<ui::WORD>(std::chrono::weekday{day}.c_encoding());
    time->wMilliseconds = static_cast<ui::WORD>(ofDay % 1'000);
    ofDay /= 1'000;
    time->wSecond = static_cast<ui::WORD>(ofDay % 60);
    time->wMinute = static_cast<ui::WORD>(ofDay / 60 % 60);
    time->wHour = static_cast<ui::WORD>(ofDay / 3'600);
    return 1;
}

BOOL FileTimeToLocalFileTime(const FILETIME* universal, FILETIME* local)
{
    if (!universal || !local || ticksOf(*universal) >= limit)
        return 0;
    const Split utc = split(ticksOf(*universal));
    // localtime_r need not look at TZ again; tzset makes it follow a TZ that changed.
    ::tzset();
    std::tm fields{};
    if (!::localtime_r(&utc.seconds, &fields))
        return 0;
    // tm_gmtoff is seconds east of UTC, so adding it gives the wall clock: 3600 for a zone one
    // hour ahead.
    return join(static_cast<std::int64_t>(utc.seconds) + fields.tm_gmtoff, utc.fraction, local) ? 1 : 0;
}

BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* universal)
{
    if (!local || !universal || ticksOf(*local) >= limit)
        return 0;
    const Split wallClock = split(ticksOf(*local));
    std::tm fields{};
    // gmtime_r only breaks the wall clock into fields, with no zone applied; mktime then reads
    // those fields as local time.
    if (!::gmtime_r(&wallClock.seconds, &fields))
        return 0;
    // The zone decides whether daylight saving applies at that moment.
    fields.tm_isdst = -1;
    // mktime's -1 is also the valid second before 1970, so errno, cleared here, tells that moment
    // from a failure.
    errno = 0;
    const std::time_t seconds = ::mktime(&fields);
    if (seconds == static_cast<std::time_t>(-1) && errno != 0)
        return 0;
    return join(static_cast<std::int64_t>(seconds), wallClock.fraction, universal) ? 1 : 0;
}

} // namespace shell
