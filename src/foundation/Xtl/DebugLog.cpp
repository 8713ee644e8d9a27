#include "Xtl/DebugLog.h"

#include "Xtl/DebuggerOutput.h"
#include "text/Utf8.h"

#include <cstdio>

namespace Xtl::DebugLog {

void writeLine(std::u16string_view text)
{
    DebuggerOutput::write(text);
    const std::string bytes = Lang::Platform::toUtf8(text);
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fputc('\n', stderr);
    std::fflush(stderr);
}

} // namespace Xtl::DebugLog
