#pragma once

#include "platform/com/DataObject.h"
#include "platform/com/IUnknown.h"

namespace control {

// What a host's clipboard asks the control for besides automation: the selected rows of the list as data
// to paste elsewhere, the same data a drag of them offers.
struct IKIVExpClipboard : com::IUnknown {
    static constexpr com::IID iid{0xC5535FA8, 0x31CC, 0x4ABA, {0x91, 0xD9, 0x7D, 0xD5, 0xBA, 0x29, 0x54, 0x53}};

    // A data object offering the selected files and item files of the list (directories and links are left
    // out): their phone paths at once under "KIVExpFile", and their virtual files ("FileGroupDescriptorW",
    // "FileContents", "Preferred DropEffect") read from the phone only when a receiver asks. Each answer
    // is a command of the control: while another command runs it is refused (DV_E_FORMATETC, with the
    // DebugMessage below), as a drag would be. The object answers until the next copy or until the control
    // goes, then OLE_E_NOTRUNNING. S_FALSE with a null object when no selected row is a file or an item file;
    // E_ACCESSDENIED with a null object while a command runs (the control then raises DebugMessage
    // "Another command is still running; the command was not run.").
    [[nodiscard]] virtual com::HRESULT CopySelectedRows(com::IDataObject** data) = 0;

protected:
    ~IKIVExpClipboard() = default;
};

} // namespace control
