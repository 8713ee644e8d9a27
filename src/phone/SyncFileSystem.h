#pragma once

#include "System/Path.h"
#include "phone/ControlServices.h"

#include <chrono>
#include <cstdint>

namespace phone {

// Asks the phone to flush the file system of `fileSubsystemId` (its low byte goes into the packets) when
// OptionMask has kSyncAfterWrites, and with kWaitForSync waits until the phone reports the flush done.
// A relative or empty path is taken from the root. Every failure ends the sync silently: the caller's
// operation goes on.
void SyncFileSystem(ControlServices& control, com::LONG fileSubsystemId,
                    const System::BasicPath<Harl::Kiv::PathTraits>& path) noexcept;

// How long the control waits for a phone to report its flush done: a phone that never does must not hang
// it. The waiting then ends as silently as a failed sync.
inline constexpr std::chrono::milliseconds kSyncWaitLimit{30'000};

// With kWaitForSync, asks for the status of the sync with `token` until the phone answers that it is
// complete, a request fails or `limit` has passed, dispatching one pending window message after each
// request.
void PollSyncStatus(ControlServices& control, com::LONG fileSubsystemId,
                    const System::BasicPath<Harl::Kiv::PathTraits>& path, std::uint32_t token,
                    std::chrono::milliseconds limit = kSyncWaitLimit) noexcept;

} // namespace phone
