#pragma once

#include "System/Path.h"
#include "phone/ControlServices.h"

#include <cstdint>

namespace phone {

// Asks the phone to flush the file system of `fileSubsystemId` (its low byte goes into the packets) when
// OptionMask has kSyncAfterWrites, and with kWaitForSync waits until the phone reports the flush done.
// A relative or empty path is taken from the root. Every failure ends the sync silently: the caller's
// operation goes on.
void SyncFileSystem(ControlServices& control, com::LONG fileSubsystemId,
                    const System::BasicPath<Harl::Kiv::PathTraits>& path) noexcept;

// With kWaitForSync, asks for the status of the sync with `token` until the phone answers that it is
// complete or a request fails, dispatching one pending window message after each request.
void PollSyncStatus(ControlServices& control, com::LONG fileSubsystemId,
                    const System::BasicPath<Harl::Kiv::PathTraits>& path, std::uint32_t token) noexcept;

} // namespace phone
