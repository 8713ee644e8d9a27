#pragma once

#include "platform/com/HResult.h"
#include "platform/com/Types.h"

namespace phone {

// The ids IPhoneDevice::GetFileSystemObject knows.
namespace objects {
inline constexpr com::LONG kPrimaryFileSystem = 14;
inline constexpr com::LONG kAlternateFileSystem = 20;
inline constexpr com::LONG kPrimaryUtility = 18;
inline constexpr com::LONG kAlternateUtility = 19;
} // namespace objects

// The commands of IPhoneDevice::SendPhoneCommand.
namespace commands {
inline constexpr com::LONG kOffline = 4;
inline constexpr com::LONG kReset = 5;
} // namespace commands

// What a file system of a subsystem the phone does not support answers to Probe.
inline constexpr com::HRESULT kUnsupportedSubsystem = static_cast<com::HRESULT>(0x80044FC8u);

// Mode type of an item file in the extended file information.
inline constexpr com::ULONG kModeTypeMask = 0xF000;
inline constexpr com::ULONG kItemFileModeType = 0xE000;

} // namespace phone
