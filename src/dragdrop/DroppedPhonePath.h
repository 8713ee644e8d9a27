#pragma once

#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace dragdrop {

// The name part of a dropped PC file's path: the text after its last "\" or "/", trimmed as a phone path's.
std::u16string droppedFileName(std::u16string_view pcPath, com::LONG optionMask);

// The phone path a dropped file named `name` on the phone is written to: the directory's path, "/" and the
// name, normalised.
std::u16string phonePathIn(std::u16string_view directory, std::u16string_view name, com::LONG optionMask);

// The phone path a dropped PC file is written to: phonePathIn with the file's name part.
std::u16string droppedPhonePath(std::u16string_view directory, std::u16string_view pcPath, com::LONG optionMask);

} // namespace dragdrop
