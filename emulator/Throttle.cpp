#include "Throttle.h"

#include <thread>

namespace emulator {

Throttle::Throttle(std::uint32_t bytesPerSecond)
    : bytesPerSecond_(bytesPerSecond), start_(std::chrono::steady_clock::now())
{
}

void Throttle::pace(std::uint64_t bytesSoFar) const
{
    if (bytesPerSecond_ == 0)
        return;
    const auto due = std::chrono::microseconds(bytesSoFar * 1'000'000 / bytesPerSecond_);
    std::this_thread::sleep_until(start_ + due);
}

} // namespace emulator
