#pragma once

#include "System/Path.h"
#include "phone/Diag/Kiv/Request.h"

#include <cstdint>

namespace Diag::Kiv::Commands {

// Asks the phone to start flushing a file system; the phone answers with a token for the status requests.
class SyncNoWait : public Request {
public:
    using Path = System::BasicPath<Harl::Kiv::PathTraits>;

    explicit SyncNoWait(std::uint8_t subsystemId) : subsystemId_(subsystemId) {}

    void setPath(const Path& path) { path_ = path; }

    std::uint32_t GetSize() const override;
    // Takes the next sequence number of its type.
    const SharedBytes& Build() override;

private:
    std::uint8_t subsystemId_;
    Path path_;
};

} // namespace Diag::Kiv::Commands
