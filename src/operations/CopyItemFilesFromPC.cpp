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
    if (dialog.chosenFiles().empty()) {
        phone::showMessage(control, phone::loadString(phone::IDS_NO_ITEM_FILES_CHOSEN), ui::MB_ICONEXCLAMATION);
        return false;
    }

    // With kStopWhenPhoneGone, a phone that went is told once more, with the files copied and those not.
    const std::vector<std::u16string>& chosen = dialog.chosenFiles();
    for (std::size_t index = 0; index < chosen.size(); ++index) {
        com::HRESULT failure = com::S_OK;
        if (WriteItemFile(control, chosen[index], dialog.phonePath() + itemNameOf(chosen[index]),
                dialog.overwriteAllowed() != 0, &failure))
            continue;
        if (phone::stopsWhenPhoneGone(control, failure)) {
            std::vector<std::u16string> copied;
            std::vector<std::u16string> notCopied;
            for (std::size_t file = 0; file < chosen.size(); ++file)
                (file < index ? copied : notCopied).push_back(itemNameOf(chosen[file]));
            phone::tellStoppedWhenPhoneGone(control, phone::IDS_ITEM_FILES_STOPPED_PHONE_GONE, copied, notCopied);
        }
        return false;
    }
    phone::showMessage(control, phone::loadString(phone::IDS_ITEM_FILES_TRANSFER_COMPLETE), 0);
    return true;
}

} // namespace operations
