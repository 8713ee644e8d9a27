/*
 * Walks a path from its top, one slash at a time, and creates on the phone the directories the
 * tree lacks. The tree is the only record consulted, so a path it knows in full costs no phone
 * call and no offline switch.
 */
#include "operations/DirectoryPath.h"

#include "operations/OfflineMode.h"
#include "operations/OperationServices.h"
#include "operations/WaitCursorScope.h"
#include "phone/FailureReport.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "views/KIVTreeCtrl.h"

namespace operations {

bool MakeDirectoryPath(OperationServices& control, const std::u16string& path)
{
    std::u16string prefix;
    std::size_t position = 0;
    for (;;) {
        const std::size_t slash = path.find(u'/', position);
        const std::size_t end = slash == std::u16string::npos ? path.size() : slash;
        // For a:/b/c the prefix is a:, then a:/b, then a:/b/c; the slash is added only after the
        // lookup, so the tree is never asked for a name with the separator just passed.
        prefix.append(path, position, end - position);
        if (!control.tree().findItemByPath(prefix)) {
            if (!EnsureOffline(control))
                return false;
            WaitCursorScope waiting(control);
            try {
                phone::makeDirectory(control.currentFileSystem().get(), prefix);
            } catch (const com::_com_error& error) {
                // The wait cursor ends before the failure is reported, not when the scope closes.
                waiting.end();
                phone::reportPhoneFailure(control, phone::IDS_CREATE_DIRECTORY_FAILED, error.Error(), prefix);
                return false;
            }
            control.raiseDebugMessage(phone::loadString(phone::IDS_FILE_SYSTEM_UPDATED));
            waiting.end();
            // Added only once the phone has accepted the directory, and before the next level down
            // is looked up.
            control.tree().addDirectory(prefix);
        }
        if (slash == std::u16string::npos)
            return true;
        prefix += u'/';
        position = slash + 1;
    }
}

} // namespace operations
