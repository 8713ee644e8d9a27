#include "views/RecordTime.h"

#include "views/EntryFormat.h"

#include <optional>

namespace views {
namespace {

// The moment in seconds since 1970 when 32 bits hold it, all bits set being "unknown".
std::optional<std::uint32_t> sinceUnixEpoch(std::uint32_t phoneTime, std::int64_t now)
{
    const std::optional<std::int64_t> start = phoneTimeOrigin(static_cast<std::time_t>(now));
    if (!start)
        return std::nullopt;
    const std::int64_t pcTime = *start + phoneTime;
    if (pcTime < 0 || pcTime >= kUnknownValue)
        return std::nullopt;
    return static_cast<std::uint32_t>(pcTime);
}

} // namespace

std::uint32_t inRecordOrigin(std::uint32_t phoneTime, TimeOrigin origin, std::int64_t now)
{
    if (origin == TimeOrigin::phone || phoneTime == kUnknownValue)
        return phoneTime;
    return sinceUnixEpoch(phoneTime, now).value_or(kUnknownValue);
}

void setTimeA(CDirItem& record, std::uint32_t phoneTime, std::int64_t now)
{
    // Phone times reach ten years further than 32 bits of seconds from 1970: such a time A stays a phone
    // time, so that it is shown as the moment it is and not as the last moment from 1970.
    const std::optional<std::uint32_t> pcTime =
        record.timeOrigin == TimeOrigin::unix ? sinceUnixEpoch(phoneTime, now) : std::nullopt;
    record.timeA = pcTime.value_or(phoneTime);
    record.timeAOrigin = pcTime ? TimeOrigin::unix : TimeOrigin::phone;
}

} // namespace views
