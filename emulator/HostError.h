#pragma once

#include "FsError.h"

namespace emulator {

// The phone's reason for a failed host call, from its errno.
FsError fromHostError(int errorNumber);

} // namespace emulator
