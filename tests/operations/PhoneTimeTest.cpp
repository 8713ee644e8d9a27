#include "WriteFixture.h"

#include "operations/PhoneTime.h"
#include "views/EntryFormat.h"

#include <optional>

namespace operations::test {
namespace {

// Central European time: daylight-saving time from the last Sunday of March to the last of October.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr std::int64_t kWinterNoon = 1'705'320'000; // 2024-01-15 12:00:00 UTC
constexpr std::int64_t kSummerNoon = 1'721'044'800; // 2024-07-15 12:00:00 UTC
constexpr std::int64_t kEpochUtc = 315'964'800;     // 1980-01-06 00:00:00 UTC

PcClock fixedClock(std::int64_t now)
{
    return [now] { return now; };
}

ui::SYSTEMTIME local(int year, int month, int day, int hour, int minute, int second)
{
    ui::SYSTEMTIME time;
    time.wYear = static_cast<ui::WORD>(year);
    time.wMonth = static_cast<ui::WORD>(month);
    time.wDay = static_cast<ui::WORD>(day);
    time.wHour = static_cast<ui::WORD>(hour);
    time.wMinute = static_cast<ui::WORD>(minute);
    time.wSecond = static_cast<ui::WORD>(second);
    return time;
}

TEST(PhoneTime, TheCurrentTimeCountsFromTheLocalEpochReadInTodaysDaylightState)
{
    struct Case {
        const char* zone;
        std::int64_t now;
        std::uint32_t expected;
    };
    const Case cases[] = {
        {"UTC0", kWinterNoon, static_cast<std::uint32_t>(kWinterNoon - kEpochUtc)},
        // The epoch is local midnight: an hour before it is midnight in UTC.
        {kCentralEurope, kWinterNoon, static_cast<std::uint32_t>(kWinterNoon - kEpochUtc + 3600)},
        // In summer the January epoch is read as summer time too, which counts one more hour.
        {kCentralEurope, kSummerNoon, static_cast<std::uint32_t>(kSummerNoon - kEpochUtc + 7200)},
    };
    for (const Case& c : cases) {
        TimeZoneScope zone(c.zone);
        EXPECT_EQ(phoneTimeNow(fixedClock(c.now)), c.expected) << c.zone << " at " << c.now;
    }
}

TEST(PhoneTime, ALocalDateInThePhonesRangeCountsTheSameWhateverTheDaylightStateToday)
{
    struct Case {
        ui::SYSTEMTIME moment;
        std::optional<std::uint32_t> expected; // nothing: the phone cannot hold it
    };
    const Case cases[] = {
        {local(1980, 1, 7, 12, 0, 0), 129'600}, // a day and a half
        // The first and the last moment 32 bits hold; the epoch itself is "no date".
        {local(1980, 1, 6, 0, 0, 1), 1},
        {local(2116, 2, 12, 6, 28, 15), 0xFFFFFFFFu},
        {local(1980, 1, 6, 0, 0, 0), std::nullopt},
        {local(2116, 2, 12, 6, 28, 16), std::nullopt},
        // Beyond either end nothing wraps into the range.
        {local(1979, 12, 31, 0, 0, 0), std::nullopt},
        {local(1980, 1, 5, 0, 0, 0), std::nullopt},
        {local(2200, 1, 1, 0, 0, 0), std::nullopt},
        // The moment that is noon UTC in summer (14:00 summer time) counts as the summer clock's now.
        {local(2024, 7, 15, 14, 0, 0), static_cast<std::uint32_t>(kSummerNoon - kEpochUtc + 7200)},
    };
    for (const char* zoneName : {"UTC0", kCentralEurope}) {
        TimeZoneScope zone(zoneName);
        for (const std::int64_t now : {kWinterNoon, kSummerNoon}) {
            for (const Case& c : cases) {
                if (std::string_view(zoneName) == "UTC0" && c.moment.wYear == 2024)
                    continue; // the summer-time case is one of Central Europe
                EXPECT_EQ(phoneTimeOfLocal(c.moment, fixedClock(now)), c.expected)
                    << zoneName << " at " << now << ", " << c.moment.wYear << "-" << c.moment.wMonth << "-"
                    << c.moment.wDay << " " << c.moment.wHour << ":" << c.moment.wMinute;
            }
        }
    }
}

TEST(PhoneTime, LocalTimeOfAMomentIsWhatThePickersShow)
{
    TimeZoneScope zone(kCentralEurope);
    ui::SYSTEMTIME expected = local(2024, 1, 15, 13, 0, 0);
    expected.wDayOfWeek = 1; // a Monday
    EXPECT_EQ(localTimeAt(kWinterNoon), expected);
    EXPECT_TRUE(daylightSavingAt(kSummerNoon));
    EXPECT_FALSE(daylightSavingAt(kWinterNoon));
}

TEST(PhoneTime, APcMomentAndItsPhoneTimeConvertBothWaysAsTheListShowsThem)
{
    struct Case {
        const char* zone;
        std::int64_t now;
        std::int64_t moment;
        std::optional<std::uint32_t> expected; // nothing: the phone cannot hold it
    };
    const Case cases[] = {
        {"UTC0", kWinterNoon, kWinterNoon, static_cast<std::uint32_t>(kWinterNoon - kEpochUtc)},
        // The local epoch is an hour earlier in UTC, and another in summer.
        {kCentralEurope, kWinterNoon, kSummerNoon, static_cast<std::uint32_t>(kSummerNoon - kEpochUtc + 3600)},
        {kCentralEurope, kSummerNoon, kSummerNoon, static_cast<std::uint32_t>(kSummerNoon - kEpochUtc + 7200)},
        // The epoch itself is "no date", and before it there is none.
        {"UTC0", kWinterNoon, kEpochUtc, std::nullopt},
        {"UTC0", kWinterNoon, kEpochUtc + 1, 1u},
        {"UTC0", kWinterNoon, 300'000'000, std::nullopt},
        // The last second 32 bits hold, and the one after.
        {"UTC0", kWinterNoon, kEpochUtc + 0xFFFFFFFFll, 0xFFFFFFFFu},
        {"UTC0", kWinterNoon, kEpochUtc + 0x100000000ll, std::nullopt},
    };
    for (const Case& c : cases) {
        TimeZoneScope zone(c.zone);
        SCOPED_TRACE(std::string(c.zone) + " at " + std::to_string(c.moment));
        const std::optional<std::uint32_t> phoneTime = phoneTimeOfMoment(c.moment, fixedClock(c.now));
        EXPECT_EQ(phoneTime, c.expected);
        if (!phoneTime)
            continue;
        EXPECT_EQ(momentOfPhoneTime(*phoneTime, fixedClock(c.now)), c.moment);
        // The list reads the phone time as the same moment.
        EXPECT_EQ(views::timeText(*phoneTime, views::TimeOrigin::phone, static_cast<std::time_t>(c.now)),
            views::localTimeText(c.moment));
    }
}

} // namespace
} // namespace operations::test
