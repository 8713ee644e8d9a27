/*
 * Converts between PC moments, local calendar dates and the phone's 32-bit count of seconds. Every
 * phone conversion goes through fromLocal for the epoch, using the daylight-saving state that the
 * given clock reports at the time of the call. Results are therefore not to be kept across a
 * change of that state or of the PC's zone.
 */
#include "operations/PhoneTime.h"

#include <cstdint>
#include <ctime>

namespace operations {
namespace {

// The daylight flag is imposed on mktime instead of letting it decide by date. Where daylight time
// is one hour, the same fields with the flag set give a moment 3600 seconds earlier. Fields out of
// range are carried over: January 32 becomes February 1.
std::int64_t fromLocal(int year, int month, int day, int hour, int minute, int second, bool daylight)
{
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    local.tm_isdst = daylight ? 1 : 0;
    return static_cast<std::int64_t>(std::mktime(&local));
}

// The epoch is worked out afresh each time, since it moves with the zone and the flag.
std::int64_t sinceEpoch(std::int64_t moment, bool daylight)
{
    return moment - fromLocal(1980, 1, 6, 0, 0, 0, daylight);
}

bool toLocal(std::int64_t moment, std::tm& local)
{
    // localtime_r need not look at TZ again; the PC's zone may have changed since the last conversion.
    ::tzset();
    const std::time_t time = static_cast<std::time_t>(moment);
    return ::localtime_r(&time, &local) != nullptr;
}

} // namespace

PcClock systemClock()
{
    return [] { return static_cast<std::int64_t>(std::time(nullptr)); };
}

bool daylightSavingAt(std::int64_t moment)
{
    std::tm local{};
    // A negative tm_isdst means unknown; that and a failed conversion both count as standard time.
    return toLocal(moment, local) && local.tm_isdst > 0;
}

std::uint32_t phoneTimeNow(const PcClock& clock)
{
    const std::int64_t now = clock();
    // Going through the unsigned 64-bit type keeps the low 32 bits: a count of 4294967296 becomes
    // 0.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(sinceEpoch(now, daylightSavingAt(now))));
}

std::optional<std::uint32_t> phoneTimeOfLocal(const ui::SYSTEMTIME& local, const PcClock& clock)
{
    // One reading serves both the date and the epoch, so the hour cancels out: 1980-01-07 00:00:00
    // gives 86400 in summer and winter alike.
    const bool daylight = daylightSavingAt(clock());
    const std::int64_t count = sinceEpoch(
        fromLocal(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond, daylight),
        daylight);
    // Only 32 bits travel: a date outside them would reach the phone as another one.
    if (count <= 0 || count > static_cast<std::int64_t>(UINT32_MAX))
        return std::nullopt;
    return static_cast<std::uint32_t>(count);
}

std::optional<std::uint32_t> phoneTimeOfMoment(std::int64_t moment, const PcClock& clock)
{
    // Here the moment is fixed and only the epoch shifts, so the same moment counts an hour more
    // while daylight time is on. Zero is refused because it means no date.
    const std::int64_t count = sinceEpoch(moment, daylightSavingAt(clock()));
    if (count <= 0 || count > static_cast<std::int64_t>(UINT32_MAX))
        return std::nullopt;
    return static_cast<std::uint32_t>(count);
}

std::int64_t momentOfPhoneTime(std::uint32_t phoneTime, const PcClock& clock)
{
    // Undoes phoneTimeOfMoment as long as the daylight state is the same in both calls. A phone
    // time of 0 is not singled out and gives the epoch itself.
    return fromLocal(1980, 1, 6, 0, 0, 0, daylightSavingAt(clock())) + static_cast<std::int64_t>(phoneTime);
}

ui::SYSTEMTIME localTimeAt(std::int64_t moment)
{
    std::tm local{};
    if (!toLocal(moment, local))
        return {};
    ui::SYSTEMTIME time;
    // std::tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1; weekdays
    // start with Sunday as 0 on both sides.
    time.wYear = static_cast<ui::WORD>(local.tm_year + 1900);
    time.wMonth = static_cast<ui::WORD>(local.tm_mon + 1);
    time.wDayOfWeek = static_cast<ui::WORD>(local.tm_wday);
    time.wDay = static_cast<ui::WORD>(local.tm_mday);
    time.wHour = static_cast<ui::WORD>(local.tm_hour);
    time.wMinute = static_cast<ui::WORD>(local.tm_min);
    time.wSecond = static_cast<ui::WORD>(local.tm_sec);
    return time;
}

} // namespace operations
