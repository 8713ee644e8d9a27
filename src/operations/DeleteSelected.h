#pragma once

namespace views {
class CDirItem;
}

namespace operations {

class OperationServices;
struct DeletionTally;

// The deletions of one selected entry, without a question of their own (Delete asks). Each says why in
// DebugMessage when there is nothing it can delete, and answers false then. The entry is the record of a
// list row, taken when the command started: its row, wherever it is now, goes with it.

// A file or item file is deleted on the phone and its row goes. False when the phone refused (the person
// has been told); true, with nothing done, for a link.
bool DeleteFile(OperationServices& control, views::CDirItem& entry, DeletionTally* tally = nullptr);

// A link: deleted on the phone, its row and its record go. A failure is told through DebugMessage only,
// and answers false.
bool DeleteLink(OperationServices& control, views::CDirItem& entry, DeletionTally* tally = nullptr);

// The directory selected in the tree: confirmed and deleted with everything in it (DeleteDirectoryPath).
bool DeleteTreeDirectory(OperationServices& control, DeletionTally* tally = nullptr);

// A directory row: confirmed and deleted with everything in it. True, with nothing done, for a link or an
// item file.
bool DeleteListDirectory(OperationServices& control, const views::CDirItem& entry, DeletionTally* tally = nullptr);

} // namespace operations
