#pragma once

#include "platform/com/Types.h"

namespace shell {

// The host's temporary folder (TMPDIR, else /tmp), written the PC way with a trailing "\". Answers the
// length without the terminator when it fits in `length` units with its terminator; otherwise the units
// needed, terminator included, leaving the buffer as it was. Like the PC, it does not look whether the
// folder exists.
com::DWORD GetTempPathW(com::DWORD length, char16_t* buffer);

} // namespace shell
