#pragma once

#include "platform/com/HResult.h"

#include <string>

namespace operations {

class OperationServices;

// Deletes one phone file (or a link, through the file call) after the offline switch. S_OK when it is
// gone or the path was empty; otherwise the failure, which the person has been told of (E_FAIL when the
// offline switch refused).
com::HRESULT DeletePhoneFile(OperationServices& control, const std::u16string& path);

// Asks the person, then deletes the directory with everything in it and takes it out of the views. False
// when the person declined or a step failed (the person has been told). The root directory, whose path
// is empty, is named "<root>".
bool DeleteDirectoryPath(OperationServices& control, const std::u16string& path);

// Deletes, depth first, every entry the tree knows inside the directory, then the directory itself, and
// takes what went out of the views. S_OK, or the first failure, which the person has been told of; what
// was deleted before it stays deleted.
com::HRESULT DeleteDirectoryContents(OperationServices& control, const std::u16string& path);

} // namespace operations
