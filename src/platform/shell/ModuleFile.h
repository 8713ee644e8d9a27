#pragma once

#include "platform/com/Types.h"
#include "platform/win/Types.h"

namespace shell {

using HMODULE = win::HINSTANCE;

// The module loaded into this process whose file name (without its folder, in any case) is `name`, or
// null when none is; null `name`: the process's executable.
HMODULE GetModuleHandleW(const char16_t* name);

// The full file name of a loaded module (null: the executable), written the PC way. It is copied with its
// terminator when it fits in `size` units; otherwise cut to `size` - 1 units and terminated, and `size`
// is answered. 0 when the module is not loaded or its file cannot be named.
com::DWORD GetModuleFileNameW(HMODULE module, char16_t* buffer, com::DWORD size);

} // namespace shell
