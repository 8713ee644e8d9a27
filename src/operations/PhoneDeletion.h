#pragma once

#include "platform/com/HResult.h"

#include <string>
#include <vector>

namespace operations {

class OperationServices;

// What a delete of many entries did, by phone path, for the one message of a delete that stopped because
// the phone went (OptionMask's kStopWhenPhoneGone).
struct DeletionTally {
    std::vector<std::u16string> deleted;
    std::vector<std::u16string> notDeleted;
    bool phoneGone = false; // the delete stops: nothing more is tried or told but that message

    // Notes a failure (the person has been told of it); true when it stops the delete.
    bool failed(OperationServices& control, com::HRESULT failure, const std::u16string& path);
};

// Deletes one phone file (or a link, through the file call) after the offline switch. S_OK when it is
// gone or the path was empty; otherwise the failure, which the person has been told of (E_FAIL when the
// offline switch refused).
com::HRESULT DeletePhoneFile(OperationServices& control, const std::u16string& path);

// Asks the person, then deletes the directory with everything in it and takes it out of the views. False
// when the person declined or a step failed (the person has been told). The root directory, whose path
// is empty, is named "<root>".
bool DeleteDirectoryPath(OperationServices& control, const std::u16string& path, DeletionTally* tally = nullptr);

// Deletes, depth first, every entry the tree knows inside the directory, then the directory itself, and
// takes what went out of the views. S_OK, or the first failure, which the person has been told of; what
// was deleted before it stays deleted. A tally, when given, learns what went and what stayed.
com::HRESULT DeleteDirectoryContents(OperationServices& control, const std::u16string& path,
    DeletionTally* tally = nullptr);

} // namespace operations
