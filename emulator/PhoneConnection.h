#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace emulator {

// What every call answers once the phone has gone, as a proxy whose server went away does
// (RPC_E_DISCONNECTED).
inline constexpr std::int32_t kDisconnected = static_cast<std::int32_t>(0x80010108u);

// Whether the phone is still there; it goes for good. Waits of a call end early when it goes, so a slow
// or throttled call answers at once. Thread-safe.
class PhoneConnection {
public:
    bool connected() const { return connected_.load(); }
    void disconnect();
    // Waits until the deadline; false when the phone went first.
    bool waitUntil(std::chrono::steady_clock::time_point deadline) const;

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable gone_;
    std::atomic<bool> connected_{true};
};

} // namespace emulator
