#pragma once

#include <string>

namespace operations {

class OperationServices;

// The default phone path of both item-file dialogs: the target directory's between slashes, or "/" when
// there is none (the root).
std::u16string itemDirectoryPath(OperationServices& control);

} // namespace operations
