#pragma once

#include "gui/VirtualFileExport.h"

namespace host {
class EmbeddedControl;
}

namespace gui {

// The question before a file the window writes for another program replaces one that is there: the
// control's own overwrite question (IKIVExpOverwriteQuestion), which the control asks on its desktop. Once
// the person ticks "Always overwrite" and answers Yes, the rest of the files this question is asked for are
// replaced without asking. Without a control that asks, every file that is there is kept.
ReplaceQuestion confirmReplace(const host::EmbeddedControl* control);

} // namespace gui
