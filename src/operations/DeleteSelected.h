#pragma once

namespace operations {

class OperationServices;

// The deletions of one selected entry, without a question of their own (Delete asks). Each says why in
// DebugMessage when there is nothing it can delete, and answers false then.

// The first selected list row: a file or item file is deleted on the phone and its row goes. False when
// the phone refused (the person has been told); true, with nothing done, for a link.
bool DeleteFile(OperationServices& control);

// The first selected list row, a link: deleted on the phone, its row and its record go. A failure is
// told through DebugMessage only, and answers false.
bool DeleteLink(OperationServices& control);

// Where DeleteDir takes its directory from.
enum class DirectorySelection { tree, list };

// The directory selected in the tree, or the first selected list row: confirmed and deleted with
// everything in it (DeleteDirectoryPath). True, with nothing done, for a list row that is a link or an
// item file.
bool DeleteDir(OperationServices& control, DirectorySelection from);

} // namespace operations
