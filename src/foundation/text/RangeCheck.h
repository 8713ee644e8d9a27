#pragma once

#include <cstddef>
#include <string_view>

namespace Lang::Platform {

// Throws std::range_error "Invalid pointer range passed to <operation>: type=<unitType>,
// required=<required>, available=<available>" unless available >= required. `available` is the signed
// distance from start to end, negative for a reversed range.
void checkRange(std::ptrdiff_t available, std::size_t required, std::string_view operation,
                std::string_view unitType);

template <typename Unit>
void checkRange(const Unit* begin, const Unit* end, std::size_t required, std::string_view operation,
                std::string_view unitType)
{
    checkRange(end - begin, required, operation, unitType);
}

} // namespace Lang::Platform
