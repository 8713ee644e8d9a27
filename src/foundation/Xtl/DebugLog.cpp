#include "Xtl/DebugLog.h"

#include "Xtl/DebuggerOutput.h"
#include "text/Utf8.h"

#include <cstdio>

namespace Xtl::DebugLog {

void writeLine(std::u16string_view text)
{
    DebuggerOutput::write(text);
    // Standard error is unbuffered, so the line and its end go in one write.
    std::string bytes = Lang::Platform::toUtf8(text);
    bytes += '\n';
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

} // namespace Xtl::DebugLog
