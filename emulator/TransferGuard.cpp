/*
 * Ends a transfer at a chosen byte count: room() sizes the next chunk to end no later than the
 * rule's limit, and stop() reports the failure once that limit is reached.
 */
#include "TransferGuard.h"

#include <limits>

namespace emulator {

TransferGuard::TransferGuard(PhoneConnection& connection, const FaultRule* fault) : connection_(connection)
{
    if (fault != nullptr && (fault->action == FaultAction::Break || fault->action == FaultAction::Disconnect))
        fault_ = *fault;
}

std::optional<com::HRESULT> TransferGuard::stop(std::uint64_t moved)
{
    // A lost connection is tested first, so the rule is not marked as the cause when the phone has
    // already gone.
    if (!connection_.connected())
        return kDisconnected;
    if (!fault_ || moved < fault_->bytes)
        return std::nullopt;
    stoppedByRule_ = true;
    if (fault_->action == FaultAction::Break)
        return fault_->hresult;
    connection_.disconnect();
    return kDisconnected;
}

std::uint64_t TransferGuard::room(std::uint64_t moved) const
{
    if (!fault_)
        return std::numeric_limits<std::uint64_t>::max();
    return moved < fault_->bytes ? fault_->bytes - moved : 0;
}

} // namespace emulator
