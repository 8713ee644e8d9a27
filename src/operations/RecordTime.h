#pragma once

#include "views/DirItem.h"

#include <cstdint>

namespace operations {

// A phone time (seconds from 6 January 1980 local time) counted from a record's origin instead, as seen at
// the PC time `now`: unchanged for the phone's origin; for records that count from 1970 the same moment
// in seconds since 1970, or kUnknownValue when it does not fit. kUnknownValue stays unknown.
std::uint32_t inRecordOrigin(std::uint32_t phoneTime, views::TimeOrigin origin, std::int64_t now);

} // namespace operations
