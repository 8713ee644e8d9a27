/*
 * Builds the status request: the common header, the token at offset 6, then the path bytes and a
 * closing NUL.
 */
#include "phone/Diag/Kiv/Commands/SyncGetStatus.h"

#include "phone/Diag/Kiv/PacketWriter.h"
#include "phone/Diag/Kiv/SequenceCounters.h"

#include <cstring>

namespace Diag::Kiv::Commands {

namespace {
constexpr std::uint16_t kSubsystemCommand = 0x0031;
constexpr std::uint32_t kFixedSize = kHeaderSize + 4; // the header and the token
} // namespace

std::uint32_t SyncGetStatus::GetSize() const
{
    // Must match the buffer Build makes, since Transaction sends this many bytes of it: a 5-byte
    // path gives 5 + 10 + 1 = 16.
    return static_cast<std::uint32_t>(pathBytes(path_).size()) + kFixedSize + 1;
}

const SharedBytes& SyncGetStatus::Build()
{
    const std::string path = pathBytes(path_);
    buffer_ = SharedBytes(kFixedSize + path.size() + 1);
    com::BYTE* at = buffer_.data();
    putHeader(at, subsystemId_, kSubsystemCommand, SequenceCounters::module().nextSyncGetStatus());
    putUint32(at + kHeaderSize, token_);
    std::memcpy(at + kFixedSize, path.data(), path.size()); // the NUL is the zero fill
    return buffer_;
}

} // namespace Diag::Kiv::Commands
