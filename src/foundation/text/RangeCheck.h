#pragma once

#include <cstddef>
#include <string_view>

namespace Lang::Platform {

// Throws std::range_error "Invalid pointer range passed to <operation>: type=<unitType>,
// required=<required>, available=<available>". `available` is the signed distance from start to end,
// negative for a reversed range.
[[noreturn]] void throwRangeError(std::ptrdiff_t available, std::size_t required, std::string_view operation,
                                  std::string_view unitType);

// The test is inline because every character of a conversion passes it; only the refusal is out of line.
inline void checkRange(std::ptrdiff_t available, std::size_t required, std::string_view operation,
                       std::string_view unitType)
{
    if (available >= 0 && static_cast<std::size_t>(available) >= required) [[likely]]
        return;
    throwRangeError(available, required, operation, unitType);
}

template <typename Unit>
void checkRange(const Unit* begin, const Unit* end, std::size_t required, std::string_view operation,
                std::string_view unitType)
{
    checkRange(end - begin, required, operation, unitType);
}

} // namespace Lang::Platform
