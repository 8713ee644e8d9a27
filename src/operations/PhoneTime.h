#pragma once

#include "platform/ui/SystemTime.h"

#include <cstdint>
#include <functional>
#include <optional>

namespace operations {

// The PC's clock as the C library reads it: seconds since 1970-01-01 00:00:00 UTC.
using PcClock = std::function<std::int64_t()>;
PcClock systemClock();

// Phone times count seconds from 1980-01-06 00:00:00 in the PC's local time, in 32 bits; 0 stands for no
// date. Both conversions read the moment and that epoch with the daylight-saving state the PC is in now,
// not with the state each of them had: so a local date converts to the same count in summer and in winter,
// while the PC's current time counts an hour more while daylight-saving time is on.
bool daylightSavingAt(std::int64_t moment);
// Only the low 32 bits of the count: a PC clock outside the phone's range wraps.
std::uint32_t phoneTimeNow(const PcClock& clock);
// The date and time of day of `local` (year to second); its day of the week is not looked at. Nothing when
// the phone cannot hold it: from 1980-01-06 00:00:01 to 2116-02-12 06:28:15 local time it can, the epoch
// itself being "no date".
std::optional<std::uint32_t> phoneTimeOfLocal(const ui::SYSTEMTIME& local, const PcClock& clock);

// The phone time of a PC moment (seconds since 1970 UTC), as the list will show it: nothing when the phone
// cannot hold it.
std::optional<std::uint32_t> phoneTimeOfMoment(std::int64_t moment, const PcClock& clock);
// The PC moment of a phone time, the same way round.
std::int64_t momentOfPhoneTime(std::uint32_t phoneTime, const PcClock& clock);

// The local calendar time of a moment, as the date and time pickers hold it.
ui::SYSTEMTIME localTimeAt(std::int64_t moment);

} // namespace operations
