#pragma once

#include <atomic>
#include <cstdint>

namespace emulator {

// Bytes moved by the transfer under way; read from one thread while another transfers.
class TransferProgress {
public:
    void restart() { bytes_.store(0); }
    void set(std::int32_t value) { bytes_.store(value); }
    void add(std::uint32_t count) { bytes_.fetch_add(static_cast<std::int32_t>(count)); }
    std::int32_t value() const { return bytes_.load(); }
    // The value as GetProgress tells it: a transfer held at a byte count waits for these.
    std::int32_t report()
    {
        reports_.fetch_add(1);
        return bytes_.load();
    }
    std::uint64_t reports() const { return reports_.load(); }

private:
    std::atomic<std::int32_t> bytes_{0};
    std::atomic<std::uint64_t> reports_{0};
};

} // namespace emulator
