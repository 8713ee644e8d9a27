#pragma once

#include "platform/com/Types.h"

#include <array>
#include <cstdint>

namespace Diag::Kiv::Responses {

// The phone's answer to a status request; only the status byte is read. A shorter answer leaves it at
// its zero fill, which reads as still running.
class SyncGetStatus {
public:
    static constexpr std::uint8_t kComplete = 1;

    virtual ~SyncGetStatus() = default;

    com::BYTE* data() noexcept { return bytes_.data(); }
    static constexpr com::ULONG kSize = 11;
    static constexpr com::ULONG size() noexcept { return kSize; }

    std::uint8_t status() const noexcept { return bytes_[6]; }
    bool complete() const noexcept { return status() == kComplete; }

private:
    std::array<com::BYTE, kSize> bytes_{};
};

} // namespace Diag::Kiv::Responses
