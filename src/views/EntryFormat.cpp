#include "views/EntryFormat.h"

#include "phone/MessageFormat.h"
#include "phone/StringTable.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <limits>
#include <string_view>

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

// Writes `value` in decimal in front of `end`, with leading zeros up to `digits` digits, as "%0*d" does;
// answers where the text starts. The buffer must hold 21 units.
char16_t* decimalBefore(char16_t* end, std::int64_t value, int digits = 1)
{
    char16_t* start = end;
    const bool negative = value < 0;
    // In unsigned arithmetic, so that the most negative value has a magnitude too.
    std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    do {
        *--start = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (end - start < digits)
        *--start = u'0';
    if (negative)
        *--start = u'-';
    return start;
}

// Two digits of a clock or calendar field.
char16_t* twoDigits(char16_t* out, int value)
{
    *out++ = static_cast<char16_t>(u'0' + value / 10 % 10);
    *out++ = static_cast<char16_t>(u'0' + value % 10);
    return out;
}

char16_t* copyText(char16_t* out, const char16_t* text)
{
    while (*text)
        *out++ = *text++;
    return out;
}

// What a size format puts after the number, when it is a leading "%ld" with nothing else to fill: such a
// format is written directly, any other goes through the message formatter.
std::optional<std::u16string_view> plainSizeSuffix(std::u16string_view format)
{
    constexpr std::u16string_view directive = u"%ld";
    const std::u16string_view rest = format.substr(std::min(directive.size(), format.size()));
    if (format.substr(0, directive.size()) == directive && rest.find(u'%') == std::u16string_view::npos)
        return rest;
    return std::nullopt;
}

// The size text with a plain format's suffix, in `out` (24 units and the suffix's length).
std::u16string_view writePlainSize(char16_t* out, std::uint32_t size, std::u16string_view suffix)
{
    char16_t digits[24];
    char16_t* const end = digits + std::size(digits);
    const char16_t* const start = decimalBefore(end, static_cast<std::int32_t>(size));
    char16_t* next = std::copy(start, static_cast<const char16_t*>(end), out);
    next = std::copy(suffix.begin(), suffix.end(), next);
    return {out, static_cast<std::size_t>(next - out)};
}

std::u16string sizeTextIn(const std::u16string& format, std::uint32_t size)
{
    if (const std::optional<std::u16string_view> suffix = plainSizeSuffix(format)) {
        std::u16string text(24 + suffix->size(), u'\0');
        text.resize(writePlainSize(text.data(), size, *suffix).size());
        return text;
    }
    return phone::formatMessage(format, {static_cast<std::int32_t>(size)});
}

std::u16string_view writeAttributes(std::array<char16_t, 3>& out, const phone::PhoneFileAttributes& attributes)
{
    out = {maskLetter(attributes.mask), bufferingLetter(attributes.buffering), cleanUpLetter(attributes.cleanUp)};
    return {out.data(), out.size()};
}

// Octal, in `out` (12 units at least).
std::u16string_view writeMode(char16_t* out, std::uint32_t mode)
{
    char16_t digits[12];
    char16_t* const end = digits + std::size(digits);
    char16_t* start = end;
    do {
        *--start = static_cast<char16_t>(u'0' + (mode & 7));
        mode >>= 3;
    } while (mode != 0);
    std::copy(start, end, out);
    return {out, static_cast<std::size_t>(end - start)};
}

// Signed decimal, in `out` (24 units at least).
std::u16string_view writeLinks(char16_t* out, std::uint32_t links)
{
    char16_t digits[24];
    char16_t* const end = digits + std::size(digits);
    const char16_t* const start = decimalBefore(end, static_cast<std::int32_t>(links));
    std::copy(start, static_cast<const char16_t*>(end), out);
    return {out, static_cast<std::size_t>(end - start)};
}

bool daylightSavingAt(std::time_t now)
{
    std::tm local{};
    return localtime_r(&now, &local) && local.tm_isdst > 0;
}

} // namespace

std::u16string attributeText(const phone::PhoneFileAttributes& attributes)
{
    std::array<char16_t, 3> letters;
    return std::u16string(writeAttributes(letters, attributes));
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
    return sizeTextIn(phone::loadString(phone::IDS_SIZE_FORMAT), size);
}

std::u16string modeText(std::uint32_t mode)
{
    char16_t buffer[12];
    return std::u16string(writeMode(buffer, mode));
}

std::u16string linksText(std::uint32_t links)
{
    char16_t buffer[24];
    return std::u16string(writeLinks(buffer, links));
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

namespace {

// The text of a PC time in local time, in `out` (EntryTexts::kTextRoom units); empty when the C library
// cannot represent the time.
std::u16string_view writeLocalTime(char16_t* out, std::int64_t pcTime)
{
    static constexpr std::array<const char16_t*, 7> weekdays{u"Sun", u"Mon", u"Tue", u"Wed", u"Thu", u"Fri", u"Sat"};
    static constexpr std::array<const char16_t*, 12> months{
        u"Jan", u"Feb", u"Mar", u"Apr", u"May", u"Jun", u"Jul", u"Aug", u"Sep", u"Oct", u"Nov", u"Dec"};
    if (pcTime < std::numeric_limits<std::time_t>::min() || pcTime > std::numeric_limits<std::time_t>::max())
        return {};
    const std::time_t time = static_cast<std::time_t>(pcTime);
    std::tm local{};
    if (!localtime_r(&time, &local) || local.tm_wday < 0 || local.tm_wday > 6 || local.tm_mon < 0 ||
        local.tm_mon > 11 || local.tm_year > std::numeric_limits<std::int32_t>::max() - 1900)
        return {};
    // The C library's text of a time ("%s %s %02d %02d:%02d:%02d %d"), built here so that it does not
    // depend on the locale or on the library's padding of the day. The C library keeps the fields of a
    // time to two digits; the year may have more.
    char16_t* next = copyText(out, weekdays[static_cast<std::size_t>(local.tm_wday)]);
    *next++ = u' ';
    next = copyText(next, months[static_cast<std::size_t>(local.tm_mon)]);
    *next++ = u' ';
    next = twoDigits(next, local.tm_mday);
    *next++ = u' ';
    next = twoDigits(next, local.tm_hour);
    *next++ = u':';
    next = twoDigits(next, local.tm_min);
    *next++ = u':';
    next = twoDigits(next, local.tm_sec);
    *next++ = u' ';
    char16_t year[24];
    char16_t* const yearEnd = year + std::size(year);
    const char16_t* const yearStart = decimalBefore(yearEnd, static_cast<std::int64_t>(local.tm_year) + 1900);
    next = std::copy(yearStart, static_cast<const char16_t*>(yearEnd), next);
    return {out, static_cast<std::size_t>(next - out)};
}

} // namespace

std::u16string localTimeText(std::int64_t pcTime)
{
    char16_t buffer[EntryTexts::kTextRoom];
    const std::u16string_view text = writeLocalTime(buffer, pcTime);
    if (text.empty())
        return phone::loadString(phone::IDS_UNKNOWN_DATE_TIME);
    return std::u16string(text);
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

EntryTexts::EntryTexts(std::time_t now)
    : now_(now),
      sizeFormat_(phone::loadString(phone::IDS_SIZE_FORMAT)),
      typeTexts_{typeText(kFile), typeText(kDirectory), typeText(kLink), typeText(kItemFile), typeText(kUnknownValue)},
      unknownTime_(phone::loadString(phone::IDS_UNKNOWN_DATE_TIME))
{
    if (const std::optional<std::u16string_view> suffix = plainSizeSuffix(sizeFormat_);
        suffix && suffix->size() <= kTextRoom - 24)
        sizeSuffix_ = std::u16string(*suffix);
}

std::u16string_view EntryTexts::type(std::uint32_t type) const
{
    switch (type) {
    case kFile: return typeTexts_[0];
    case kDirectory: return typeTexts_[1];
    case kLink: return typeTexts_[2];
    case kItemFile: return typeTexts_[3];
    default: return typeTexts_[4];
    }
}

std::u16string_view EntryTexts::size(std::uint32_t size)
{
    if (sizeSuffix_)
        return writePlainSize(sizeBuffer_.data(), size, *sizeSuffix_);
    formattedSize_ = sizeTextIn(sizeFormat_, size);
    return formattedSize_;
}

std::u16string_view EntryTexts::time(std::uint32_t value, TimeOrigin origin, TimeField field)
{
    std::int64_t pcTime = static_cast<std::int64_t>(value);
    if (origin != TimeOrigin::unix) {
        if (!phoneOrigin_)
            phoneOrigin_ = phoneTimeOrigin(now_);
        if (!*phoneOrigin_)
            return unknownTime_;
        pcTime += **phoneOrigin_;
    }
    TimeText& wanted = times_[static_cast<std::size_t>(field)];
    if (wanted.time == pcTime)
        return wanted.text;
    wanted.time = pcTime;
    for (const TimeText& other : times_) {
        // Copied, not shared: each field's text stays until that field is asked again.
        if (&other != &wanted && other.time == pcTime) {
            const auto end = std::copy(other.text.begin(), other.text.end(), wanted.buffer.begin());
            wanted.text = {wanted.buffer.data(), static_cast<std::size_t>(end - wanted.buffer.begin())};
            return wanted.text;
        }
    }
    const std::u16string_view text = writeLocalTime(wanted.buffer.data(), pcTime);
    wanted.text = text.empty() ? std::u16string_view(unknownTime_) : text;
    return wanted.text;
}

std::u16string_view EntryTexts::attributes(const phone::PhoneFileAttributes& attributes)
{
    return writeAttributes(attributeBuffer_, attributes);
}

std::u16string_view EntryTexts::mode(std::uint32_t mode) { return writeMode(modeBuffer_.data(), mode); }

std::u16string_view EntryTexts::links(std::uint32_t links) { return writeLinks(linksBuffer_.data(), links); }

} // namespace views
