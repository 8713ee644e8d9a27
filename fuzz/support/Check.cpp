/*
 * Prints a broken property with its place and detail, then traps.
 */
#include "Check.h"

#include <cstdio>

namespace fuzz {

void fail(std::string_view where, std::string_view property, std::string_view detail)
{
    std::printf("\n==== fuzz property broken at %.*s\n     %.*s\n     %.*s\n", static_cast<int>(where.size()),
                where.data(), static_cast<int>(property.size()), property.data(), static_cast<int>(detail.size()),
                detail.data());
    // A trap does not flush stdio, so a buffered report would be lost.
    std::fflush(stdout);
    __builtin_trap();
}

} // namespace fuzz
