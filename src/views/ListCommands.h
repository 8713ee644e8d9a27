/*
 * Numbers the requests the file list sends to its parent; the tree's codes overlap them (1 is
 * kDelete there, kOpenActivated here), so a handler must check the sender before it reads the
 * code.
 */
#pragma once

#include "platform/win/Types.h"

namespace views {

// Codes of the list's notifications to the control.
namespace listCommands {
inline constexpr win::UINT kOpenActivated = 1;
inline constexpr win::UINT kProperties = 2;
inline constexpr win::UINT kOpenSelected = 3;
inline constexpr win::UINT kCopyFromPhone = 4;
inline constexpr win::UINT kDelete = 5;
inline constexpr win::UINT kNewFile = 6;
inline constexpr win::UINT kNewDirectory = 7;
inline constexpr win::UINT kSorted = 8;
inline constexpr win::UINT kNewLink = 9;
inline constexpr win::UINT kCopyItemFilesFromPc = 10;
inline constexpr win::UINT kCopyItemFileToPc = 11;
} // namespace listCommands

} // namespace views
