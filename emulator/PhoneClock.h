#pragma once

#include <atomic>
#include <cstdint>

namespace emulator {

// The phone's clock: the system's by default; tests fix it so that the times they read back are known.
class PhoneClock {
public:
    // Seconds from 1 January 1970 UTC to 6 January 1980, where phone times start. The emulated
    // phone keeps its local time in UTC.
    static constexpr std::uint32_t kPhoneEpoch = 315964800;

    std::uint32_t now() const;
    std::uint32_t phoneNow() const { return now() - kPhoneEpoch; }

    void setFixed(std::uint32_t unixSeconds) { fixed_.store(unixSeconds); }
    void useSystemTime() { fixed_.store(-1); }

private:
    std::atomic<std::int64_t> fixed_{-1};
};

} // namespace emulator
