/*
 * Rewrites a UTF-8 host path in the PC's form as text alone, without looking at the disk.
 */
#include "platform/shell/PcPath.h"

#include "text/Utf8.h"

namespace shell {

std::u16string pcPathFromHost(std::string_view hostPath)
{
    std::u16string path = Lang::Platform::fromUtf8(hostPath);
    for (char16_t& unit : path) {
        if (unit == u'/')
            unit = u'\\';
    }
    // "/tmp/a" is "\tmp\a" by now and becomes "Z:\tmp\a"; "tmp/a" stays relative as "tmp\a".
    if (!path.empty() && path.front() == u'\\')
        path.insert(0, u"Z:");
    return path;
}

} // namespace shell
