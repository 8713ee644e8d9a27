/*
 * Counts each deadline from one fixed start: at 1000 bytes per second, 500 bytes are due 500000
 * microseconds after construction.
 */
#include "Throttle.h"

namespace emulator {

Throttle::Throttle(std::uint32_t bytesPerSecond)
    : bytesPerSecond_(bytesPerSecond), start_(std::chrono::steady_clock::now())
{
}

std::optional<std::chrono::steady_clock::time_point> Throttle::due(std::uint64_t bytesSoFar) const
{
    if (bytesPerSecond_ == 0)
        return std::nullopt;
    return start_ + std::chrono::microseconds(bytesSoFar * 1'000'000 / bytesPerSecond_);
}

} // namespace emulator
