#include "operations/CreationPath.h"

#include "operations/OperationServices.h"
#include "phone/PhonePaths.h"

namespace operations {

std::u16string defaultCreationPath(OperationServices& control)
{
    // The directory's key: a root given as "/" or "/abc/" suggests "/" or "/abc/", not "///".
    const views::CDirContents* target = control.targetDirectory();
    const std::u16string directory(target ? phone::pathKey(target->path()) : std::u16string_view());
    return directory.empty() ? u"/" : u"/" + directory + u"/";
}

} // namespace operations
