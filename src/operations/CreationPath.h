#pragma once

#include <string>

namespace operations {

class OperationServices;

// The path the creating dialogs suggest: the target directory's between slashes, or "/" when there is
// none or it is the root.
std::u16string defaultCreationPath(OperationServices& control);

} // namespace operations
