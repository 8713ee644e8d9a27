#pragma once

#include "views/DirItem.h"

#include <cstdint>

namespace views {

// A phone time (seconds from 6 January 1980 local time) counted from a record's origin instead, as seen at
// the PC time `now`: unchanged for the phone's origin; for records that count from 1970 the same moment
// in seconds since 1970, or kUnknownValue when it does not fit. kUnknownValue stays unknown.
std::uint32_t inRecordOrigin(std::uint32_t phoneTime, TimeOrigin origin, std::int64_t now);

// Makes the record's time A the moment of a phone time, as seen at `now`: counted from the record's origin
// when that holds it, else kept as the phone time.
void setTimeA(CDirItem& record, std::uint32_t phoneTime, std::int64_t now);

} // namespace views
