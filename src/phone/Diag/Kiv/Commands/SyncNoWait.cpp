/*
 * Builds the sync request: the common header directly followed by the path bytes and a closing
 * NUL.
 */
#include "phone/Diag/Kiv/Commands/SyncNoWait.h"

#include "phone/Diag/Kiv/PacketWriter.h"
#include "phone/Diag/Kiv/SequenceCounters.h"

#include <cstring>

namespace Diag::Kiv::Commands {

namespace {
constexpr std::uint16_t kSubsystemCommand = 0x0030;
} // namespace

std::uint32_t SyncNoWait::GetSize() const
{
    return static_cast<std::uint32_t>(pathBytes(path_).size()) + kHeaderSize + 1;
}

const SharedBytes& SyncNoWait::Build()
{
    const std::string path = pathBytes(path_);
    // The same sum as GetSize, so a 5-byte path takes 6 + 5 + 1 = 12 bytes; copies made earlier
    // keep their old buffer.
    buffer_ = SharedBytes(kHeaderSize + path.size() + 1);
    com::BYTE* at = buffer_.data();
    putHeader(at, subsystemId_, kSubsystemCommand, SequenceCounters::module().nextSyncNoWait());
    std::memcpy(at + kHeaderSize, path.data(), path.size()); // the NUL is the zero fill
    return buffer_;
}

} // namespace Diag::Kiv::Commands
