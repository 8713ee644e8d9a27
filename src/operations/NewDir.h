#pragma once

namespace operations {

class OperationServices;

// "Create Directory": asks for a phone path, suggesting the target directory, and creates every
// directory along it that the tree does not know. True when the path exists now, or the person
// cancelled or entered nothing; false when writing is not allowed or a step failed (the person has been
// told).
bool NewDir(OperationServices& control);

} // namespace operations
