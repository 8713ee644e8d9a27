/*
 * Runs the dialog, pairs each chosen PC file with a phone path and hands the whole list to
 * WriteItemFiles. The completion message appears only when that call succeeds.
 */
#include "operations/CopyItemFilesFromPC.h"

#include "operations/ItemDirectoryPath.h"

#include "operations/OperationServices.h"
#include "operations/WriteItemFile.h"
#include "operations/WriteItemFileDialog.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/StringTable.h"
#include "platform/ui/MessageBox.h"

namespace operations {

bool CopyItemFilesFromPC(OperationServices& control)
{
    control.raiseDebugMessage(phone::formatMessage(phone::loadString(phone::IDS_BEGINNING_OPERATION),
        {std::u16string_view(u"CopyItemFilesFromPC")}));

    CWriteItemFileDialog dialog(control.desktop());
    dialog.setPhonePath(itemDirectoryPath(control));
    if (dialog.DoModal() != ui::IDOK)
        return true;
    // OK without any file is a failure and is told, whereas a cancel above returns true in
    // silence.
    if (dialog.chosenFiles().empty()) {
        phone::showMessage(control, phone::loadString(phone::IDS_NO_ITEM_FILES_CHOSEN), ui::MB_ICONEXCLAMATION);
        return false;
    }

    std::vector<ItemFileCopy> copies;
    // The directory and the item name are joined as they stand, with no separator added here.
    for (const std::u16string& localPath : dialog.chosenFiles())
        copies.push_back({localPath, dialog.phonePath() + itemNameOf(localPath)});
    if (!WriteItemFiles(control, copies, dialog.overwriteAllowed() != 0))
        return false;
    phone::showMessage(control, phone::loadString(phone::IDS_ITEM_FILES_TRANSFER_COMPLETE), 0);
    return true;
}

} // namespace operations
