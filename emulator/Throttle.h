#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace emulator {

// Makes a transfer take as long as a link of the given speed would; 0 bytes per second never waits.
class Throttle {
public:
    explicit Throttle(std::uint32_t bytesPerSecond);

    // When the link would have moved `bytesSoFar` since the throttle was made; none without a limit.
    std::optional<std::chrono::steady_clock::time_point> due(std::uint64_t bytesSoFar) const;

private:
    std::uint32_t bytesPerSecond_;
    std::chrono::steady_clock::time_point start_;
};

} // namespace emulator
