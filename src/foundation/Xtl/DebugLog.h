#pragma once

#include <string_view>

namespace Xtl::DebugLog {

// Sends the text to the debugger output, then to standard error followed by a line end, and flushes.
// Callers format the text themselves (throw traces end in "\r\n"). Takes no lock: concurrent writers may
// interleave on standard error.
void writeLine(std::u16string_view text);

} // namespace Xtl::DebugLog
