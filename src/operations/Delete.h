#pragma once

namespace operations {

class OperationServices;

// Deletes what is selected in the view that has the focus: the tree's directory, or the list's rows in
// order, after one question for several rows or one per file and link (directories are always asked
// about on their own). A row the person declines, and a directory that could not be deleted, is
// deselected; a file or link that could not be deleted ends the command, the rows after it still
// selected. False only when writing is not allowed; with the tree focused, the directory's result.
bool Delete(OperationServices& control);

} // namespace operations
