/*
 * Asks for an item's phone path and a PC path. Both travel between the edits and the members
 * through DoDataExchange, which UpdateData runs; OnOK lets the dialog end only when neither is
 * empty.
 */
#include "operations/CopyItemFileDialog.h"

#include "operations/ItemFileTemplates.h"
#include "operations/TextLimit.h"
#include "phone/StringTable.h"
#include "platform/desktop/Desktop.h"
#include "platform/shell/FileDialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"

namespace operations {

CCopyItemFile::CCopyItemFile(desktop::Desktop& desktop) : Dialog(desktop, copyItemFileTemplate())
{
    onClicked(IDC_ITEM_BROWSE, [this] { onBrowse(); });
}

void CCopyItemFile::DoDataExchange(ui::DataExchange& exchange)
{
    exchange.text(IDC_ITEM_FIRST_EDIT, phonePath_);
    // Only the phone path has a length limit; the PC path is taken at any length.
    limitText(exchange, IDC_ITEM_FIRST_EDIT, phonePath_, maxPhonePath);
    exchange.text(IDC_ITEM_SECOND_EDIT, localPath_);
}

void CCopyItemFile::OnOK()
{
    if (!UpdateData(win::TRUE))
        return;
    if (phonePath_.empty()) {
        desktop().beep(ui::MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_ITEM_FIRST_EDIT);
        return;
    }
    if (localPath_.empty()) {
        desktop().beep(ui::MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_ITEM_SECOND_EDIT);
        return;
    }
    EndDialog(ui::IDOK);
}

void CCopyItemFile::onBrowse()
{
    // Takes in what was typed first: the UpdateData at the end writes both members back and would
    // otherwise undo an edited phone path.
    if (!UpdateData(win::TRUE))
        return;
    // The folder must exist but the file need not, so a new name can be given.
    shell::CFileDialog chooser(desktop(), win::TRUE, {}, {}, shell::OFN_PATHMUSTEXIST,
        phone::loadString(phone::IDS_ALL_FILES_FILTER), hwnd());
    chooser.setTitle(phone::loadString(phone::IDS_SELECT_FILE_TO_WRITE));
    if (chooser.DoModal() != ui::IDOK)
        return;
    localPath_ = chooser.GetPathName();
    UpdateData(win::FALSE);
}

} // namespace operations
