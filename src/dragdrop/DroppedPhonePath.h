#pragma once

#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace dragdrop {

// The phone path a dropped PC file is written to: the directory's path, "/" and the file's name part
// (taken as a phone path's, so with the backslash option every "\" separates), normalised.
std::u16string droppedPhonePath(std::u16string_view directory, std::u16string_view pcPath, com::LONG optionMask);

} // namespace dragdrop
