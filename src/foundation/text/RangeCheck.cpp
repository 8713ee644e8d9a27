/*
 * Holds the cold path of checkRange, building the message only once a range is refused.
 */
#include "text/RangeCheck.h"

#include <stdexcept>
#include <string>

namespace Lang::Platform {

void throwRangeError(std::ptrdiff_t available, std::size_t required, std::string_view operation,
                     std::string_view unitType)
{
    std::string message = "Invalid pointer range passed to ";
    message += operation;
    message += ": type=";
    message += unitType;
    // A range reversed by one unit prints available=-1, as the distance is signed.
    message += ", required=" + std::to_string(required) + ", available=" + std::to_string(available);
    throw std::range_error(message);
}

} // namespace Lang::Platform
