/*
 * Turns a shell "open with" request into a launch through the application chooser, and the
 * launch's outcome into the shell's result code.
 */
#include "gui/ApplicationChooser.h"

#include "System/Io/HostPath.h"

#include <wx/window.h>

#include <filesystem>

namespace gui {

int shellResult(LaunchOutcome outcome)
{
    switch (outcome) {
    case LaunchOutcome::started: return desktop::SE_SUCCESS;
    case LaunchOutcome::noneChosen: return desktop::SE_ERR_NOASSOC;
    case LaunchOutcome::notStarted: break;
    }
    // An application that did not start shares its answer with a missing file.
    return desktop::SE_ERR_FNF;
}

int openWithChosenApplication(const desktop::ShellExecuteRequest& request, wxWindow* owner)
{
    const std::optional<std::string> file = System::Io::hostPath(request.file);
    std::error_code error;
    // The error_code overload does not throw; a failed lookup counts as a missing file.
    if (!file || !std::filesystem::exists(*file, error))
        return desktop::SE_ERR_FNF;
    return shellResult(chooseApplicationAndLaunch(*file, owner ? owner->GetHandle() : nullptr));
}

} // namespace gui
