/*
 * Checks the texts a listing shows for an entry's fields: attribute letters, type, size, mode,
 * link count and times. The free functions are pinned to literal texts first; EntryTexts, which
 * formats many rows through one object, is then compared with those functions, so the later tests
 * lean on the earlier ones. Tests that format times set a time zone for their own scope. They pass
 * a fixed moment as now wherever daylight saving could change the result.
 */
#include "views/EntryFormat.h"

#include "ListFixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using views::TimeOrigin;
using views::test::TimeZone;
using views::test::utc;

TEST(EntryFormat, AttributeLetters)
{
    struct Case {
        std::uint16_t mask;
        std::uint8_t buffering;
        std::uint8_t cleanUp;
        const char16_t* text;
    };
    // Each field gives one letter: {0x7F, 0, 2} reads as P for the mask, P for buffering 0 and T
    // for cleanUp 2. The mask counts in its full width, so 0xFFFF gives '-' although 0xFF gives U.
    // A value without a letter turns only its own place into '-'.
    const Case cases[] = {
        {0xFF, 1, 0, u"UAC"},
        {0x7F, 0, 2, u"PPT"},
        {0xBF, 1, 1, u"RAD"},
        {0x37, 0, 3, u"SPR"},
        {0x1F, 1, 0, u"*AC"},
        // Values without a letter, on each side of the known ones.
        {0x00, 2, 4, u"---"},
        {0xFE, 0xFF, 0xFF, u"---"},
        {0xFFFF, 1, 0, u"-AC"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(views::attributeText({c.mask, c.buffering, c.cleanUp}), c.text) << "mask " << c.mask;
}

// The known numbers have a gap: 3 and 14 lie between 2 and 15 and still get the fallback text.
TEST(EntryFormat, TypeTexts)
{
    EXPECT_EQ(views::typeText(0), u"File");
    EXPECT_EQ(views::typeText(1), u"Directory");
    EXPECT_EQ(views::typeText(2), u"Link");
    EXPECT_EQ(views::typeText(15), u"Item File");
    for (const std::uint32_t other : {3u, 14u, 16u, 0xFFFFFFFFu})
        EXPECT_EQ(views::typeText(other), u"Invalid Directory Item Type") << other;
}

// Sizes and link counts are unsigned 32-bit values printed as signed ones, so one step past
// 0x7FFFFFFF the text jumps to -2147483648. The mode stays unsigned and is printed in base 8
// without a leading zero: the octal literal 0100644 gives 100644.
TEST(EntryFormat, NumbersAreSignedExceptTheOctalMode)
{
    EXPECT_EQ(views::sizeText(0), u"0 bytes");
    EXPECT_EQ(views::sizeText(1234567), u"1234567 bytes");
    EXPECT_EQ(views::sizeText(0x7FFFFFFF), u"2147483647 bytes");
    EXPECT_EQ(views::sizeText(0x80000000), u"-2147483648 bytes");
    EXPECT_EQ(views::sizeText(0xFFFFFFFF), u"-1 bytes");

    EXPECT_EQ(views::modeText(0), u"0");
    EXPECT_EQ(views::modeText(0100644), u"100644");
    EXPECT_EQ(views::modeText(0xFFFFFFFF), u"37777777777");

    EXPECT_EQ(views::linksText(1), u"1");
    EXPECT_EQ(views::linksText(0xFFFFFFFF), u"-1");
}

TEST(EntryFormat, TimesInUtc)
{
    const TimeZone zone("UTC");
    // UTC has no daylight saving, so now cannot move a result; that is why the loop below may also
    // leave it out and expect the same texts.
    const std::time_t winter = utc(2024, 1, 15);
    struct Case {
        std::uint32_t value;
        TimeOrigin origin;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, TimeOrigin::phone, u"Sun Jan 06 00:00:00 1980"},
        {129600, TimeOrigin::phone, u"Mon Jan 07 12:00:00 1980"},
        // An unknown time is a moment like any other, 2^32 - 1 seconds after the origin.
        {0xFFFFFFFF, TimeOrigin::phone, u"Wed Feb 12 06:28:15 2116"},
        {0, TimeOrigin::unix, u"Thu Jan 01 00:00:00 1970"},
        {1'000'000'000, TimeOrigin::unix, u"Sun Sep 09 01:46:40 2001"},
        {0xFFFFFFFF, TimeOrigin::unix, u"Sun Feb 07 06:28:15 2106"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(views::timeText(c.value, c.origin, winter), c.text) << c.value;
        EXPECT_EQ(views::timeText(c.value, c.origin), c.text) << c.value << " now";
    }
}

// The phone's origin is local midnight of 6 January 1980, read with the daylight-saving state of
// now. In Berlin that is 23:00 UTC on 5 January for a winter now (UTC+1) and 22:00 UTC for a
// summer one (UTC+2). The January date itself is displayed at UTC+1 either way, so 22:00 UTC reads
// as 23:00 on Saturday.
TEST(EntryFormat, ThePhoneOriginTakesTheDaylightSavingStateOfNow)
{
    const TimeZone zone("Europe/Berlin");
    EXPECT_EQ(views::timeText(0, TimeOrigin::phone, utc(2024, 1, 15)), u"Sun Jan 06 00:00:00 1980");
    // In summer the January origin is taken as summer time: an hour earlier.
    EXPECT_EQ(views::timeText(0, TimeOrigin::phone, utc(2024, 7, 15)), u"Sat Jan 05 23:00:00 1980");
    EXPECT_EQ(views::phoneTimeOrigin(utc(2024, 1, 15)), utc(1980, 1, 5, 23));
    EXPECT_EQ(views::phoneTimeOrigin(utc(2024, 7, 15)), utc(1980, 1, 5, 22));

    // Times from 1970 show in local time with the daylight-saving state of their own date.
    EXPECT_EQ(views::timeText(0, TimeOrigin::unix, utc(2024, 7, 15)), u"Thu Jan 01 01:00:00 1970");
    EXPECT_EQ(views::timeText(1'000'000'000, TimeOrigin::unix, utc(2024, 1, 15)), u"Sun Sep 09 03:46:40 2001");
}

// Seconds at either end of 64 bits lead to a year that does not fit the int in std::tm, so a fixed
// text takes the place of a date. Zero is an ordinary time.
TEST(EntryFormat, ATimeTheLibraryCannotRepresentIsUnknown)
{
    const TimeZone zone("UTC");
    EXPECT_EQ(views::localTimeText(std::numeric_limits<std::int64_t>::max()), u"Unknown Date/Time");
    EXPECT_EQ(views::localTimeText(std::numeric_limits<std::int64_t>::min()), u"Unknown Date/Time");
    EXPECT_EQ(views::localTimeText(0), u"Thu Jan 01 00:00:00 1970");
}

// A list fills its rows through one EntryTexts: for the moment it was made it gives the texts one by one
// formatting gives, in winter and in summer, for both origins, unknown values and the far ends included.
TEST(EntryFormat, TextsForManyRowsAreTheTextsOfEachRow)
{
    const TimeZone zone("Europe/Berlin");
    const std::uint32_t values[] = {0, 1, 59, 3599, 86'399, 1'000'000'000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFE,
        views::kUnknownValue};
    for (const std::time_t now : {utc(2024, 1, 15), utc(2024, 7, 15)}) {
        // One object serves the whole pass, so anything it wrongly carried from one value to the
        // next would show up. Each now needs a new object, because the moment is given at
        // construction.
        views::EntryTexts texts(now);
        for (const std::uint32_t value : values) {
            for (const TimeOrigin origin : {TimeOrigin::phone, TimeOrigin::unix})
                EXPECT_EQ(texts.time(value, origin), views::timeText(value, origin, now)) << value;
            EXPECT_EQ(texts.size(value), views::sizeText(value)) << value;
        }
        for (const std::uint32_t type : {0u, 1u, 2u, 15u, 3u, views::kUnknownValue})
            EXPECT_EQ(texts.type(type), views::typeText(type)) << type;
    }
    // The loops prove only that both ways of formatting agree; these literals pin the results
    // themselves.
    views::EntryTexts summer(utc(2024, 7, 15));
    EXPECT_EQ(summer.time(0, TimeOrigin::phone), u"Sat Jan 05 23:00:00 1980");
    EXPECT_EQ(summer.time(views::kUnknownValue, TimeOrigin::unix), u"Sun Feb 07 07:28:15 2106");
    EXPECT_EQ(summer.size(views::kUnknownValue), u"-1 bytes");
    EXPECT_EQ(summer.size(0x7FFFFFFF), u"2147483647 bytes");
    EXPECT_EQ(summer.size(0x80000000), u"-2147483648 bytes");
}

// The texts of one row come one field after another and each is written where the row is told: every
// text of a field stays as it was while the other fields are asked, and equal moments shown in several
// columns, or alternating with others, are each the time's own text.
TEST(EntryFormat, TextsForManyRowsKeepEachFieldApart)
{
    const TimeZone zone("Europe/Berlin");
    const std::time_t now = utc(2024, 1, 15);
    views::EntryTexts texts(now);
    // For this winter now the origin is 315961200 seconds from 1970, which makes phoneValue below
    // 684038800.
    const std::int64_t origin = *views::phoneTimeOrigin(now);
    const phone::PhoneFileAttributes attributes[] = {{0xFF, 1, 0}, {0x7F, 0, 2}, {0x00, 2, 4}, {0xFFFF, 1, 0}};
    const std::uint32_t numbers[] = {0, 1, 7, 8, 0100644, 1'000'000'000, 0x7FFFFFFF, 0x80000000, views::kUnknownValue};
    for (const phone::PhoneFileAttributes& attribute : attributes) {
        for (const std::uint32_t number : numbers) {
            // The results are views, not strings, so all five are taken before the first is
            // compared: a later call that wrote over an earlier field's characters would make its
            // comparison fail.
            const std::u16string_view size = texts.size(number);
            const std::u16string_view letters = texts.attributes(attribute);
            const std::u16string_view mode = texts.mode(number);
            // The links get another number than the size, so two fields sharing their characters
            // could not pass by showing equal digits.
            const std::u16string_view links = texts.links(number ^ 0x5A5A);
            const std::u16string_view type = texts.type(number);
            EXPECT_EQ(size, views::sizeText(number)) << number;
            EXPECT_EQ(letters, views::attributeText(attribute)) << number;
            EXPECT_EQ(mode, views::modeText(number)) << number;
            EXPECT_EQ(links, views::linksText(number ^ 0x5A5A)) << number;
            EXPECT_EQ(type, views::typeText(number)) << number;
        }
    }
    struct Moment {
        std::uint32_t value;
        TimeOrigin origin;
    };
    // 1'000'000'000 from 1970 is 1'000'000'000 - origin from the phone's origin: the same moment.
    const auto phoneValue = static_cast<std::uint32_t>(1'000'000'000 - origin);
    // The order matters: a moment returns at once or after another, arrives through the other
    // origin, or differs by one second, and the number 1'000'000'000 also appears with the phone's
    // origin, where it is a different moment.
    const Moment moments[] = {{1'000'000'000, TimeOrigin::unix}, {phoneValue, TimeOrigin::phone},
        {1'000'000'000, TimeOrigin::unix}, {1'000'000'001, TimeOrigin::unix}, {phoneValue, TimeOrigin::phone},
        {1'000'000'000, TimeOrigin::phone}, {1'000'000'000, TimeOrigin::phone},
        {views::kUnknownValue, TimeOrigin::unix}, {views::kUnknownValue, TimeOrigin::unix}, {0, TimeOrigin::unix}};
    for (const Moment& moment : moments) {
        const std::u16string expected = views::timeText(moment.value, moment.origin, now);
        EXPECT_EQ(texts.time(moment.value, moment.origin), expected) << moment.value;
        const std::u16string_view time = texts.time(moment.value, moment.origin);
        texts.size(moment.value);
        texts.links(moment.value);
        EXPECT_EQ(time, expected) << moment.value << " again";
    }
    EXPECT_EQ(texts.time(phoneValue, TimeOrigin::phone), u"Sun Sep 09 03:46:40 2001");

    // A row's three times, equal or not, in every order: each field keeps its own text.
    using Field = views::EntryTexts::TimeField;
    // The first row is one moment told through both origins. The last has the value 0 three times
    // but another origin in the middle, so a text chosen by the number alone would be wrong there.
    const Moment rows[][3] = {
        {{1'000'000'000, TimeOrigin::unix}, {1'000'000'000, TimeOrigin::unix}, {phoneValue, TimeOrigin::phone}},
        {{1'000'000'000, TimeOrigin::unix}, {0, TimeOrigin::unix}, {1'000'000'000, TimeOrigin::unix}},
        {{0, TimeOrigin::unix}, {1'000'000'000, TimeOrigin::unix}, {1'000'000'001, TimeOrigin::unix}},
        {{views::kUnknownValue, TimeOrigin::phone}, {0, TimeOrigin::unix}, {0, TimeOrigin::unix}},
        {{0, TimeOrigin::unix}, {0, TimeOrigin::phone}, {0, TimeOrigin::unix}},
    };
    for (const auto& row : rows) {
        const std::u16string_view modified = texts.time(row[0].value, row[0].origin, Field::modified);
        const std::u16string_view accessed = texts.time(row[1].value, row[1].origin, Field::accessed);
        const std::u16string_view changed = texts.time(row[2].value, row[2].origin, Field::statusChange);
        EXPECT_EQ(modified, views::timeText(row[0].value, row[0].origin, now)) << row[0].value;
        EXPECT_EQ(accessed, views::timeText(row[1].value, row[1].origin, now)) << row[1].value;
        EXPECT_EQ(changed, views::timeText(row[2].value, row[2].origin, now)) << row[2].value;
    }
}

} // namespace
