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

private:
    std::atomic<std::int32_t> bytes_{0};
};

} // namespace emulator
