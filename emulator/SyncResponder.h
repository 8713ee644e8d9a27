#pragma once

#include "PhoneOptions.h"

#include <cstdint>
#include <functional>
#include <map>
#include <span>
#include <vector>

namespace emulator {

// One packet through the diagnostic channel, as the phone saw it.
struct DiagPacket {
    std::vector<std::uint8_t> request;
    std::vector<std::uint8_t> response;
    std::int32_t result = 0;
};

// The phone's side of the file-system sync requests: command 0x4B, subsystem id (19 or 62), subsystem
// command 0x30 (sync, answered with a token at offset 6 of 14 bytes) or 0x31 (status of the sync with
// that token, answered with the status at offset 6 of 11 bytes: 1 once the sync is complete).
// Not thread-safe: its owner serialises the calls.
class SyncResponder {
public:
    static constexpr std::uint8_t kCommandCode = 0x4B;
    static constexpr std::uint16_t kSync = 0x30;
    static constexpr std::uint16_t kSyncStatus = 0x31;

    // Whether the phone serves the file subsystem of that diagnostic id.
    using SubsystemCheck = std::function<bool(std::uint8_t subsystemId)>;

    // Fills `response` with the whole answer; the caller delivers as much as fits.
    std::int32_t answer(std::span<const std::uint8_t> request, const DiagOptions& options,
                        const SubsystemCheck& supported, std::vector<std::uint8_t>& response);

private:
    std::uint32_t nextToken_ = 0;
    bool started_ = false;
    std::map<std::uint32_t, std::uint32_t> polls_; // token -> status requests so far
};

} // namespace emulator
