#pragma once

#include "gui/GtkApplications.h"
#include "platform/desktop/ShellExecuteRequest.h"

class wxWindow;

namespace gui {

// The desktop's "open with" for a file that no application opens by default ("openas"): GTK's application
// chooser for the file's content type, over `owner`, then the chosen application started with the file as
// one argument (through GIO, never a shell). The shell's answers: SE_SUCCESS once the application started;
// SE_ERR_NOASSOC when the person chose none (the file still has no application); SE_ERR_FNF when the file is
// not there or the application could not be started.
int openWithChosenApplication(const desktop::ShellExecuteRequest& request, wxWindow* owner);

// The shell's answer for an outcome of a launch.
int shellResult(LaunchOutcome outcome);

} // namespace gui
