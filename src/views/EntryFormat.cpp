#include "views/EntryFormat.h"

#include "phone/MessageFormat.h"
#include "phone/StringTable.h"

#include <array>
#include <limits>

namespace views {
namespace {

char16_t maskLetter(std::uint16_t mask)
{
    switch (mask) {
    case phone::kUnrestricted: return u'U';
    case phone::kReadOnly: return u'R';
    case phone::kPermanent: return u'P';
    case phone::kSystemPermanent: return u'S';
    case phone::kRemoteLink: return u'*';
    default: return u'-';
    }
}

char16_t bufferingLetter(std::uint8_t buffering)
{
    switch (buffering) {
    case 0: return u'P';
    case 1: return u'A';
    default: return u'-';
    }
}

char16_t cleanUpLetter(std::uint8_t cleanUp)
{
    switch (cleanUp) {
    case 0: return u'C';
    case 1: return u'D';
    case 2: return u'T';
    case 3: return u'R';
    default: return u'-';
    }
}

bool daylightSavingAt(std::time_t now)
{
    std::tm local{};
    return localtime_r(&now, &local) && local.tm_isdst > 0;
}

} // namespace

std::u16string attributeText(const phone::PhoneFileAttributes& attributes)
{
    return {maskLetter(attributes.mask), bufferingLetter(attributes.buffering), cleanUpLetter(attributes.cleanUp)};
}

std::u16string typeText(std::uint32_t type)
{
    switch (type) {
    case kFile: return phone::loadString(phone::IDS_TYPE_FILE);
    case kDirectory: return phone::loadString(phone::IDS_TYPE_DIRECTORY);
    case kLink: return phone::loadString(phone::IDS_TYPE_LINK);
    case kItemFile: return phone::loadString(phone::IDS_TYPE_ITEM_FILE);
    default: return phone::loadString(phone::IDS_INVALID_ITEM_TYPE);
    }
}

std::u16string sizeText(std::uint32_t size)
{
    return phone::formatMessage(phone::loadString(phone::IDS_SIZE_FORMAT), {static_cast<std::int32_t>(size)});
}

std::u16string modeText(std::uint32_t mode)
{
    return phone::formatMessage(u"%o", {mode});
}

std::u16string linksText(std::uint32_t links)
{
    return phone::formatMessage(u"%d", {static_cast<std::int32_t>(links)});
}

std::optional<std::int64_t> phoneTimeOrigin(std::time_t now)
{
    // The daylight flag describes the present, not January 1980: while daylight-saving time is in effect,
    // the origin falls an hour earlier. The phone's times are written with the same origin, so they read
    // back as they were written.
    std::tm start{};
    start.tm_year = 80;
    start.tm_mon = 0;
    start.tm_mday = 6;
    start.tm_isdst = daylightSavingAt(now) ? 1 : 0;
    const std::time_t origin = std::mktime(&start);
    if (origin == static_cast<std::time_t>(-1))
        return std::nullopt;
    return static_cast<std::int64_t>(origin);
}

std::u16string localTimeText(std::int64_t pcTime)
{
    static constexpr std::array<const char16_t*, 7> weekdays{u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
    static constexpr std::array<const char16_t*, 12> months{
        u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    if (pcTime < std::numeric_limits<std::time_t>::min() || pcTime > std::numeric_limits<std::time_t>::max())
        return phone::loadString(phone::IDS_UNKNOWN_DATE_TIME);
    const std::time_t time = static_cast<std::time_t>(pcTime);
    std::tm local{};
    if (!localtime_r(&time, &local) || local.tm_wday < 0 || local.tm_wday > 6 || local.tm_mon < 0 ||
        local.tm_mon > 11 || local.tm_year > std::numeric_limits<std::int32_t>::max() - 1900)
        return phone::loadString(phone::IDS_UNKNOWN_DATE_TIME);
    // The C library's text of a time, built here so that it does not depend on the locale or on the
    // library's padding of the day.
    return phone::formatMessage(u"%s %s %02d %02d:%02d:%02d %d",
        {weekdays[static_cast<std::size_t>(local.tm_wday)], months[static_cast<std::size_t>(local.tm_mon)],
            local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, local.tm_year + 1900});
}

std::u16string timeText(std::uint32_t value, TimeOrigin origin)
{
    return timeText(value, origin, std::time(nullptr));
}

std::u16string timeText(std::uint32_t value, TimeOrigin origin, std::time_t now)
{
    if (origin == TimeOrigin::unix)
        return localTimeText(static_cast<std::int64_t>(value));
    const std::optional<std::int64_t> start = phoneTimeOrigin(now);
    if (!start)
        return phone::loadString(phone::IDS_UNKNOWN_DATE_TIME);
    return localTimeText(*start + static_cast<std::int64_t>(value));
}

} // namespace views
