#pragma once

#include <string>

namespace operations {

class OperationServices;

// Makes sure the phone has the directory `path` (normalised) and every directory above it: each one the
// tree does not know is created on the phone in order from the top, after the offline switch, and added
// to the tree. False when the offline switch refused or a creation failed (the person has been told);
// the directories created before stay.
bool MakeDirectoryPath(OperationServices& control, const std::u16string& path);

} // namespace operations
