#pragma once

#include "FsError.h"

#include <cstdint>

namespace emulator {

// The two families of result codes a phone file system reports: the older service's status codes
// (100 to 125) or 200 plus a POSIX error number.
enum class CodeFamily { Legacy, Posix };

// The result code a file system of the given family reports for the failure; 0 for FsError::None.
int resultCode(FsError error, CodeFamily family);

// A failure as the phone server returns it: 0x80040000 + 0x2000 + result code.
std::int32_t failureHResult(int resultCode);

// resultCode() and failureHResult() together; S_OK (0) for FsError::None.
std::int32_t hresultFor(FsError error, CodeFamily family);

// What the phone server answers for a file subsystem the phone does not support.
inline constexpr std::int32_t kUnsupportedSubsystem = static_cast<std::int32_t>(0x80044FC8u);

} // namespace emulator
