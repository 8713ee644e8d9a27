#include "platform/shell/DeleteFile.h"

#include "System/Io/HostPath.h"

#include <unistd.h>

namespace shell {

com::BOOL DeleteFileW(const std::u16string& pcPath)
{
    const std::optional<std::string> host = System::Io::hostPath(pcPath);
    // unlink refuses folders, as the PC's DeleteFile does.
    return host && !host->empty() && ::unlink(host->c_str()) == 0 ? 1 : 0;
}

} // namespace shell
