#pragma once

#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace dragdrop {

// The name part of a dropped PC file's path: the text after its last "\" or "/", trimmed as a phone path's.
std::u16string droppedFileName(std::u16string_view pcPath, com::LONG optionMask);

// The phone path a dropped PC file is written to: the directory's path, "/" and the file's name part,
// normalised.
std::u16string droppedPhonePath(std::u16string_view directory, std::u16string_view pcPath, com::LONG optionMask);

} // namespace dragdrop
