/*
 * Copies the file names out of a drop's data block and reads the Ctrl key.
 */
#include "views/DropNames.h"

#include "platform/shell/DropFiles.h"
#include "platform/win/Input.h"
#include "platform/win/Messages.h"

namespace views {

bool readDroppedNames(const ui::COleDataObject& data, com::CLIPFORMAT format, DroppedNames& names)
{
    // Cleared before the read, so a failure leaves no names from an earlier drop.
    names.clear();
    const com::HGLOBAL block = data.GetGlobalData(format);
    if (!block)
        return false;
    names = shell::droppedFileNames(block);
    (void)com::GlobalFree(block);
    return true;
}

// The key's down state is the result's top bit, hence the sign test.
bool controlKeyHeld() { return win::GetKeyState(win::VK_CONTROL) < 0; }

} // namespace views
