#pragma once

#include "System/Path.h"
#include "phone/Diag/Kiv/SharedBytes.h"

#include <cstdint>

namespace Diag::Kiv::Commands {

// Asks whether the sync with a token is complete.
class SyncGetStatus {
public:
    using Path = System::BasicPath<Harl::Kiv::PathTraits>;

    explicit SyncGetStatus(std::uint8_t subsystemId) : subsystemId_(subsystemId) {}
    virtual ~SyncGetStatus() = default;
    SyncGetStatus(const SyncGetStatus&) = default;
    SyncGetStatus& operator=(const SyncGetStatus&) = default;

    void setPath(const Path& path) { path_ = path; }
    void setToken(std::uint32_t token) { token_ = token; }

    std::uint32_t GetSize() const;
    // A new, zero-filled buffer with the fields; takes the next sequence number of its type.
    const SharedBytes& Build();

    const SharedBytes& bytes() const noexcept { return buffer_; }

private:
    SharedBytes buffer_;
    Path path_;
    std::uint32_t token_ = 0;
    std::uint8_t subsystemId_;
};

} // namespace Diag::Kiv::Commands
