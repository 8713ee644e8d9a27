#pragma once

#include "platform/com/HResult.h"

#include <string>
#include <vector>

namespace operations {

class OperationServices;

// The item file's name for a PC path: the text after its last separator ("\" or "/"), with spaces and
// separators trimmed from the left first.
std::u16string itemNameOf(const std::u16string& localPath);

// Writes the PC file `localPath` whole to the phone as the item file `phonePath` (normalised here), and
// shows it in the list. An item already in the phone's directory is replaced only when overwrite is
// allowed; otherwise the person is told and the file skipped. False when the caller's loop must stop:
// the local file could not be read, or the phone did not store the item (the person has been told of
// every failure but a silent refusal of the phone). True when written or skipped. `phoneFailure`, when
// given, receives the phone's failure that stopped it (S_OK for any other end).
bool WriteItemFile(OperationServices& control, const std::u16string& localPath, const std::u16string& phonePath,
    bool overwriteAllowed, com::HRESULT* phoneFailure = nullptr);

// One PC file and the phone item file it becomes.
struct ItemFileCopy {
    std::u16string localPath;
    std::u16string phonePath;
};

// Writes each file in turn (WriteItemFile) until one stops the loop; false then. With OptionMask's
// kStopWhenPhoneGone, a stop because the phone went is told once more, naming the files copied and those
// not.
bool WriteItemFiles(OperationServices& control, const std::vector<ItemFileCopy>& copies, bool overwriteAllowed);

} // namespace operations
