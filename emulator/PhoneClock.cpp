/*
 * Gives the time in Unix seconds, from the fixed value or else the system clock.
 */
#include "PhoneClock.h"

#include <chrono>

namespace emulator {

std::uint32_t PhoneClock::now() const
{
    const std::int64_t fixed = fixed_.load();
    // Negative means not fixed, so 0 is a valid fixed time.
    if (fixed >= 0)
        return static_cast<std::uint32_t>(fixed);
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(seconds.count());
}

} // namespace emulator
