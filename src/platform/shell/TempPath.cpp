/*
 * Turns the host's temporary folder into an absolute PC path and hands it out by the
 * caller-supplied-buffer convention.
 */
#include "platform/shell/TempPath.h"

#include "platform/shell/PcPath.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace shell {

com::DWORD GetTempPathW(com::DWORD length, char16_t* buffer)
{
    const char* variable = std::getenv("TMPDIR");
    std::filesystem::path folder = variable && *variable ? variable : "/tmp";
    if (folder.is_relative()) {
        std::error_code ignored;
        folder = std::filesystem::absolute(folder, ignored);
    }
    std::u16string path = pcPathFromHost(folder.lexically_normal().string());
    if (path.empty() || path.back() != u'\\')
        path += u'\\';

    const auto units = static_cast<com::DWORD>(path.size());
    // The terminator needs a unit too: a path of 5 units fits a length of 6 and answers 5, while a
    // length of 5 answers 6.
    if (!buffer || units >= length)
        return units + 1;
    std::copy(path.begin(), path.end(), buffer);
    buffer[units] = u'\0';
    return units;
}

} // namespace shell
