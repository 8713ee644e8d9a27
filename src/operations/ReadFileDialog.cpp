#include "operations/ReadFileDialog.h"

#include "operations/ConflictAnswers.h"
#include "operations/ReadFileDialogTemplate.h"
#include "phone/StringTable.h"
#include "platform/desktop/Desktop.h"
#include "platform/shell/FileDialog.h"
#include "platform/shell/ModificationTime.h"
#include "platform/shell/PcFile.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "views/ConfirmDlg.h"

namespace operations {

CReadFileDialog::CReadFileDialog(desktop::Desktop& desktop) : Dialog(desktop, readFileTemplate())
{
    onClicked(IDC_READ_BROWSE, [this] { onBrowse(); });
    onChange(IDC_READ_LOCAL_PATH, [this] { onLocalPathChanged(); });
}

ui::BOOL CReadFileDialog::OnInitDialog()
{
    // One dialog serves every file of a ReadFile call: a Browse... for an earlier file must not spare a
    // later file, whose destination was typed, the question before it is replaced.
    browsed_ = win::FALSE;
    return Dialog::OnInitDialog();
}

void CReadFileDialog::DoDataExchange(ui::DataExchange& exchange)
{
    exchange.text(IDC_READ_LOCAL_PATH, localPath_);
    exchange.text(IDC_READ_PHONE_FILE, phoneFile_);
}

void CReadFileDialog::onBrowse()
{
    shell::CFileDialog chooser(desktop(), win::FALSE, {}, {}, shell::OFN_HIDEREADONLY | shell::OFN_OVERWRITEPROMPT,
                               phone::loadString(phone::IDS_ALL_FILES_FILTER), hwnd());
    chooser.setTitle(phone::loadString(phone::IDS_SELECT_SAVE_LOCATION));
    if (chooser.DoModal() != ui::IDOK)
        return;
    localPath_ = chooser.GetPathName();
    browsedPath_ = localPath_;
    browsed_ = win::TRUE;
    UpdateData(win::FALSE);
}

void CReadFileDialog::onLocalPathChanged()
{
    // The chooser asked about its own path only: once the person edits it, OK asks again.
    if (browsed_ && GetDlgItemText(IDC_READ_LOCAL_PATH) != browsedPath_)
        browsed_ = win::FALSE;
}

void CReadFileDialog::OnOK()
{
    if (!UpdateData(win::TRUE))
        return;
    if (localPath_.empty()) {
        desktop().messageBox(phone::loadString(phone::IDS_NO_DESTINATION), phone::loadString(phone::IDS_APP_TITLE),
                             ui::MB_OK | ui::MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_READ_LOCAL_PATH);
        return;
    }
    if (conflicts_) {
        // A NO skips this file only; the command goes on with the next.
        if (!browsed_ && destinationExists() &&
            !conflicts_->replaces(desktop(), localPath_,
                {shell::fileSizeOf(localPath_).value_or(0), shell::modificationTimeOf(localPath_)}, incoming_,
                hwnd())) {
            EndDialog(ui::IDCANCEL);
            return;
        }
    } else if (!browsed_ && !alwaysOverwrite_ && destinationExists()) {
        views::CConfirmDlg confirm(desktop());
        confirm.SetFile(localPath_);
        if (confirm.DoModal(hwnd()) != ui::IDOK) {
            EndDialog(ui::IDCANCEL);
            return;
        }
        alwaysOverwrite_ = confirm.alwaysOverwrite();
    }
    EndDialog(ui::IDOK);
}

bool CReadFileDialog::destinationExists() const
{
    shell::PcFile file = shell::PcFile::openForReading(localPath_);
    return file.close();
}

} // namespace operations
