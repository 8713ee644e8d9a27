#pragma once

#include "platform/com/IUnknown.h"

#include <cstddef>

namespace bench {

// The phone calls the control's exploration makes, made directly on the phone object with nothing
// else around them: per directory, depth first, EnumDirectories (each subdirectory walked as it is
// listed), EnumFiles with GetFileInfo, IsExtendedFileSystem and GetExtendedFileInfo per file, then
// IsExtendedFileSystem and EnumLinks with the same three calls per link. Answers the entries seen.
std::size_t walkPhoneRaw(com::IUnknown& phoneObject);

} // namespace bench
