/*
 * Checks, completes and prints SYSTEMTIME values, and reads the local clock into one. Only
 * isValidSystemTime checks ranges; the other functions use the fields as they stand.
 */
#include "platform/ui/SystemTime.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace ui {
namespace {

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap only when divisible by 400: 2000 is, 1900 is not.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

std::u16string widen(const char* text)
{
    std::u16string out;
    for (; *text; ++text)
        out += static_cast<char16_t>(*text);
    return out;
}

} // namespace

bool isValidSystemTime(const SYSTEMTIME& time)
{
    // The month's range is tested before the day's: daysInMonth indexes its table with month - 1,
    // and && stops before a month of 0 or 13 gets there.
    return time.wYear >= 1601 && time.wYear <= 30827 && time.wMonth >= 1 && time.wMonth <= 12 && time.wDay >= 1 &&
        time.wDay <= daysInMonth(time.wYear, time.wMonth) && time.wHour < 24 && time.wMinute < 60 &&
        time.wSecond < 60 && time.wMilliseconds < 1000;
}

SYSTEMTIME withDayOfWeek(SYSTEMTIME time)
{
    const std::chrono::year_month_day date{std::chrono::year{time.wYear}, std::chrono::month{time.wMonth},
                                           std::chrono::day{time.wDay}};
    // c_encoding counts from Sunday as 0, as wDayOfWeek does: 2024-01-07 gives 0.
    time.wDayOfWeek = static_cast<WORD>(std::chrono::weekday{std::chrono::sys_days{date}}.c_encoding());
    return time;
}

SYSTEMTIME currentLocalTime()
{
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // Values follow the struct's order, weekday before day; tm_year counts from 1900 and tm_mon
    // from 0.
    return {static_cast<WORD>(local.tm_year + 1900), static_cast<WORD>(local.tm_mon + 1),
            static_cast<WORD>(local.tm_wday),        static_cast<WORD>(local.tm_mday),
            static_cast<WORD>(local.tm_hour),        static_cast<WORD>(local.tm_min),
            static_cast<WORD>(local.tm_sec),         static_cast<WORD>(millis)};
}

std::u16string formatDate(const SYSTEMTIME& time)
{
    // Even three fields of 65535 take only 17 characters and the terminator.
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", time.wYear, time.wMonth, time.wDay);
    return widen(text);
}

std::u16string formatTime(const SYSTEMTIME& time)
{
    char text[32];
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", time.wHour, time.wMinute, time.wSecond);
    return widen(text);
}

} // namespace ui
