/*
 * Opens a file by running the desktop's xdg tools as child processes and turns their exit statuses
 * and output into shell result codes. The order matters: the file must exist before its type is
 * asked for, and xdg-open starts only when no missing application was reported.
 */
#include "gui/ShellOpen.h"

#include "gui/ChildProcess.h"
#include "System/Io/HostPath.h"

#include <filesystem>

namespace gui {
namespace {

std::string firstLine(const std::string& text)
{
    // Without a newline, find gives npos and substr takes the whole text; "text/plain\r\n" comes
    // out as "text/plain".
    const std::string line = text.substr(0, text.find('\n'));
    const auto end = line.find_last_not_of(" \t\r");
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// Whether xdg-mime says that no application opens the file's type; when it cannot tell, xdg-open decides.
bool hasNoDefaultApplication(const std::string& file)
{
    const auto type = runProgram({"xdg-mime", "query", "filetype", file}, Output::capture);
    if (!type || type->exitStatus != 0 || firstLine(type->output).empty())
        return false;
    const auto application = runProgram({"xdg-mime", "query", "default", firstLine(type->output)}, Output::capture);
    return application && application->exitStatus == 0 && firstLine(application->output).empty();
}

} // namespace

int openWithApplication(const desktop::ShellExecuteRequest& request)
{
    const std::optional<std::string> file = System::Io::hostPath(request.file);
    std::error_code error;
    // The error_code overload reports failure as false instead of throwing, so a path that cannot
    // be examined counts as not found.
    if (!file || !std::filesystem::exists(*file, error))
        return desktop::SE_ERR_FNF;
    if (hasNoDefaultApplication(*file))
        return desktop::SE_ERR_NOASSOC;
    const auto opened = runProgram({"xdg-open", *file}, Output::keep);
    return opened && opened->exitStatus == 0 ? desktop::SE_SUCCESS : desktop::SE_ERR_FNF;
}

} // namespace gui
