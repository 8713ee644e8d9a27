#pragma once

#include <chrono>
#include <cstdint>

namespace emulator {

// Makes a transfer take as long as a link of the given speed would; 0 bytes per second never waits.
class Throttle {
public:
    explicit Throttle(std::uint32_t bytesPerSecond);

    // Waits until the link would have moved `bytesSoFar` since the throttle was made.
    void pace(std::uint64_t bytesSoFar) const;

private:
    std::uint32_t bytesPerSecond_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace emulator
