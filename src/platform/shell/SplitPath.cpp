/*
 * Cuts from the front, drive first and then directory, so that a dot in a folder name never
 * counts: `a.b\c` gives `a.b\`, `c` and no extension.
 */
#include "platform/shell/SplitPath.h"

namespace shell {

SplitPath _wsplitpath(std::u16string_view path)
{
    SplitPath parts;
    if (path.size() >= 2 && path[1] == u':') {
        parts.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    const std::size_t separator = path.find_last_of(u"\\/");
    if (separator != std::u16string_view::npos) {
        parts.dir = path.substr(0, separator + 1);
        path.remove_prefix(separator + 1);
    }
    const std::size_t dot = path.rfind(u'.');
    // Without a dot, npos takes the whole rest.
    parts.fname = path.substr(0, dot);
    if (dot != std::u16string_view::npos)
        parts.ext = path.substr(dot);
    return parts;
}

} // namespace shell
