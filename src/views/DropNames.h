#pragma once

#include "platform/com/DataObject.h"
#include "platform/ui/OleDataObject.h"
#include "views/DropMessages.h"

namespace views {

// Replaces `names` with the names of the dropped-file list that `data` offers under `format` (the shell's
// list or the private format, which has the same layout). False when the data has no such block.
bool readDroppedNames(const ui::COleDataObject& data, com::CLIPFORMAT format, DroppedNames& names);

// Whether the Ctrl key is held now.
bool controlKeyHeld();

} // namespace views
