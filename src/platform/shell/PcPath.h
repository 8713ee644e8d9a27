#pragma once

#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace shell {

// The PC's path limit, in UTF-16 units with the terminator; the limit of the buffers that fixed-size
// PC code keeps paths in.
inline constexpr com::DWORD MAX_PATH = 260;

// A host path written the PC way: an absolute one on drive Z: (the host's root), a relative one without a
// drive, "\" separating. System::Io::hostPath maps it back.
std::u16string pcPathFromHost(std::string_view hostPath);

} // namespace shell
