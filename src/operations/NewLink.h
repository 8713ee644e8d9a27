#pragma once

namespace operations {

class OperationServices;

// "Create Symbolic Link", on an extended file system only: asks for the new link's path and the existing
// path it points to, creates the link and shows it in its directory. True when the link was made (also
// when its description could not be read: it is then listed with zero values) or the path was empty;
// false, without a word, on a file system without links, and otherwise when writing is not allowed, the
// person cancelled or a step failed (the person has been told).
bool NewLink(OperationServices& control);

} // namespace operations
