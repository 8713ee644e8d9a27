/*
 * Checks a request to open a file before the desktop sees it. Null strings become empty and "open"
 * becomes the empty verb; then verb, directory and file are tested in that order, and the first
 * that fails decides the answer.
 */
#include "platform/shell/ShellExecute.h"

#include "System/Io/HostPath.h"
#include "platform/desktop/Desktop.h"

#include <sys/stat.h>

namespace shell {
namespace {

std::u16string text(const char16_t* value)
{
    return value ? std::u16string(value) : std::u16string();
}

// Links are followed, and the kind must match too: a folder given as the file counts as not
// existing.
bool exists(const std::u16string& pcPath, bool folder)
{
    const std::optional<std::string> host = System::Io::hostPath(pcPath);
    struct stat status {};
    return host && !host->empty() && ::stat(host->c_str(), &status) == 0 && S_ISDIR(status.st_mode) == folder;
}

} // namespace

int ShellExecuteW(desktop::Desktop& desktop, win::HWND window, const char16_t* verb, const char16_t* file,
                  const char16_t* parameters, const char16_t* directory, int showCommand)
{
    desktop::ShellExecuteRequest request{window, text(verb), text(file), text(parameters), text(directory), showCommand};
    if (request.verb == u"open")
        request.verb.clear();
    if (!request.verb.empty() && request.verb != u"openas")
        return desktop::SE_ERR_NOASSOC;
    // An empty directory is passed on without a test.
    if (!request.directory.empty() && !exists(request.directory, true))
        return desktop::SE_ERR_PNF;
    if (!exists(request.file, false))
        return desktop::SE_ERR_FNF;
    return desktop.shellExecute(request);
}

} // namespace shell
