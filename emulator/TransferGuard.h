#pragma once

#include "FaultInjector.h"
#include "PhoneConnection.h"

#include "platform/com/HResult.h"

#include <chrono>
#include <cstdint>
#include <optional>

namespace emulator {

// Where a transfer stops before its end: where the call's fault rule breaks it, or when the phone goes.
class TransferGuard {
public:
    // `fault` is the call's rule, or null; only Break and Disconnect rules stop a transfer.
    TransferGuard(PhoneConnection& connection, const FaultRule* fault);

    // Asked before every chunk and after the last, with the bytes moved so far: the failure the transfer
    // stops with now, if any.
    std::optional<com::HRESULT> stop(std::uint64_t moved);
    // The most bytes the next chunk may move, so that a rule's break falls exactly where it says.
    std::uint64_t room(std::uint64_t moved) const;
    // What the phone keeps of a write that stopped: the rule's choice when the rule stopped it.
    KeepOnBreak keep() const { return stoppedByRule_ ? fault_->keep : KeepOnBreak::Old; }
    bool phoneGone() const { return !connection_.connected(); }
    // A wait of the throttle, ended early when the phone goes.
    void waitUntil(std::chrono::steady_clock::time_point deadline) const { (void)connection_.waitUntil(deadline); }

private:
    PhoneConnection& connection_;
    std::optional<FaultRule> fault_;
    bool stoppedByRule_ = false;
};

} // namespace emulator
