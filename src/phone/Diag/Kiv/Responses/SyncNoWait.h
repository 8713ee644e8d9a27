#pragma once

#include "phone/Diag/Kiv/PacketWriter.h"

#include <array>

namespace Diag::Kiv::Responses {

// The phone's answer to a sync request; only the token is read.
class SyncNoWait {
public:
    virtual ~SyncNoWait() = default;

    com::BYTE* data() noexcept { return bytes_.data(); }
    static constexpr com::ULONG kSize = 14;
    static constexpr com::ULONG size() noexcept { return kSize; }

    std::uint32_t token() const noexcept { return getUint32(bytes_.data() + 6); }

private:
    std::array<com::BYTE, kSize> bytes_{};
};

} // namespace Diag::Kiv::Responses
