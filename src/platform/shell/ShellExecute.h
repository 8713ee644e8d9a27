#pragma once

#include "platform/desktop/ShellExecuteRequest.h"
#include "platform/win/Types.h"

namespace desktop {
class Desktop;
}

namespace shell {

// Opens a PC file with the application associated with it (verb null, empty or "open"), or lets the
// person choose one ("openas"), through the desktop. The result has the PC's numbers (ShellExecuteRequest.h):
// above 32 is success. A file or directory that does not exist is answered here, SE_ERR_FNF or SE_ERR_PNF,
// and so is a verb of any other kind, SE_ERR_NOASSOC; the desktop is then not asked.
int ShellExecuteW(desktop::Desktop& desktop, win::HWND window, const char16_t* verb, const char16_t* file,
                  const char16_t* parameters, const char16_t* directory, int showCommand);

} // namespace shell
