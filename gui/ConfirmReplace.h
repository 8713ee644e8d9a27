#pragma once

#include "gui/VirtualFileExport.h"

namespace desktop {
class Desktop;
}

namespace gui {

// The question before a file the window writes for another program replaces one that is there: the
// control's own overwrite question (CConfirmDlg), on `desktop`. Once the person ticks "Always overwrite"
// and answers Yes, the rest of the files this question is asked for are replaced without asking.
ReplaceQuestion confirmReplace(desktop::Desktop& desktop);

} // namespace gui
