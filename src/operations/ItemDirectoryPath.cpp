#include "operations/ItemDirectoryPath.h"

#include "operations/OperationServices.h"

namespace operations {

std::u16string itemDirectoryPath(OperationServices& control)
{
    const views::CDirContents* target = control.targetDirectory();
    const std::u16string directory = target ? target->path() : std::u16string();
    return directory.empty() ? u"/" : u"/" + directory + u"/";
}

} // namespace operations
