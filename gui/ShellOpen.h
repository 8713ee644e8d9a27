#pragma once

#include "platform/desktop/ShellExecuteRequest.h"

namespace gui {

// Opens a PC file with the desktop's application for it, through xdg-open with an argument vector (the
// file name is never put into a command line). The shell's answers: SE_SUCCESS when xdg-open succeeds;
// SE_ERR_NOASSOC when the desktop has no default application for the file's type (xdg-mime tells), so that
// the control can ask for "openas" (openWithChosenApplication); SE_ERR_FNF for anything else: a file that is
// not there, no xdg-open, or xdg-open failing.
int openWithApplication(const desktop::ShellExecuteRequest& request);

} // namespace gui
