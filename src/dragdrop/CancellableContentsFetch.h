#pragma once

#include "dragdrop/CFileEntry.h"
#include "phone/IPhoneFileSystem.h"
#include "platform/com/DataObject.h"

#include <cstddef>

namespace dragdrop {

class DropServices;

// What the Cancel of one drag's contents fetches has done so far: the files handed over, and whether
// the person cancelled (then the drag's later fetches are refused without asking the phone).
struct DragCancelState {
    std::size_t fetched = 0;
    bool cancelled = false;
};

// "FileContents" with OptionMask bit 0x2000: the dragged file read whole into memory on the worker,
// under a wait dialog with a Cancel button. Cancelled, the receiver gets E_ABORT for this file and every
// later one of the drag, no part of the file is handed over, and one DebugMessage says what was not
// copied. Any other failure is answered with its HRESULT, as without the bit.
[[nodiscard]] com::HRESULT fetchContentsCancellably(DropServices& control, phone::IPhoneFileSystem* fileSystem,
    const CFileEntries& files, const com::FORMATETC& request, com::STGMEDIUM& medium, DragCancelState& state);

} // namespace dragdrop
