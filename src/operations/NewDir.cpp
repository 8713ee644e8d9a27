/*
 * Runs the create-directory command: it checks that writing is allowed, asks for a path and leaves
 * the creation to MakeDirectoryPath, whose result it returns.
 */
#include "operations/NewDir.h"

#include "operations/CreateDirDialog.h"
#include "operations/CreationPath.h"
#include "operations/DirectoryPath.h"
#include "operations/OperationServices.h"
#include "phone/MessageFormat.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/ui/MessageBox.h"

namespace operations {

bool NewDir(OperationServices& control)
{
    control.raiseDebugMessage(
        phone::formatMessage(phone::loadString(phone::IDS_BEGINNING_OPERATION), {std::u16string_view(u"NewDir")}));
    // Asked before the dialog opens, so nobody types a path that could not be created.
    if (!control.writeAllowed(true))
        return false;

    CCreateDirDialog dialog(control.desktop());
    dialog.setPath(defaultCreationPath(control));
    if (dialog.DoModal() != ui::IDOK)
        return true;

    // The test for emptiness comes after normalising, so it judges the path that would really be
    // used.
    const std::u16string path = phone::normalisePhonePath(dialog.path(), control.optionMask());
    if (path.empty())
        return true;
    return MakeDirectoryPath(control, path);
}

} // namespace operations
