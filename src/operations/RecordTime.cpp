/*
 * Converts a phone time to the origin a record counts from.
 */
#include "operations/RecordTime.h"

#include "views/EntryFormat.h"

#include <optional>

namespace operations {

std::uint32_t inRecordOrigin(std::uint32_t phoneTime, views::TimeOrigin origin, std::int64_t now)
{
    if (origin == views::TimeOrigin::phone || phoneTime == views::kUnknownValue)
        return phoneTime;
    const std::optional<std::int64_t> start = views::phoneTimeOrigin(static_cast<std::time_t>(now));
    if (!start)
        return views::kUnknownValue;
    // Added in 64 bits, so the sum cannot wrap before the range check, which also keeps a real
    // time from equalling the unknown marker.
    const std::int64_t pcTime = *start + phoneTime;
    return pcTime >= 0 && pcTime < views::kUnknownValue ? static_cast<std::uint32_t>(pcTime) : views::kUnknownValue;
}

} // namespace operations
