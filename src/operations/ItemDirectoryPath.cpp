/*
 * Passes on the default creation path, adding no rule of its own.
 */
#include "operations/ItemDirectoryPath.h"

#include "operations/CreationPath.h"

namespace operations {

std::u16string itemDirectoryPath(OperationServices& control)
{
    return defaultCreationPath(control);
}

} // namespace operations
