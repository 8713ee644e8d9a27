/*
 * Opens what is selected on the phone, with the PC's own applications for files. A selected list
 * row becomes an Entry; a file's path goes through openCopy, which copies it into the temporary
 * folder, records the copy in tempFiles_ and passes it to launch. A directory is shown by
 * selecting it in the tree, and a link is resolved first and then takes one of these two ways.
 * CopyPhoneFileToTemp and DiscardTempCopy share tempFolder_ and tempFiles_ with this path but
 * launch nothing.
 */
#include "operations/CopyFromPhone.h"

#include "operations/OperationServices.h"
#include "operations/PhoneFileCopy.h"
#include "operations/TempFileNames.h"
#include "operations/WaitCursorScope.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/OptionMask.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/shell/ShellExecute.h"
#include "platform/ui/DialogStyles.h"
#include "platform/ui/ListView.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"
#include "views/WaitDialog.h"

#include <vector>

namespace operations {

using views::CWaitDialog;

// Reduces the two flags of openCopy to one result. A cancel is told only when nothing opened, as 0
// of 1 files; after a late press the file is open and there is nothing to tell.
win::BOOL CopyFromPhone::OpenPhoneFile(const std::u16string& phonePath)
{
    const OpenEnd end = openCopy(phonePath);
    if (end.cancelled && !end.opened) {
        phone::tellCancelled(control_, phone::IDS_OPEN_CANCELLED, 0, 1,
                             {phone::nameOfPhonePath(phonePath, control_.optionMask())});
    }
    return end.opened ? win::TRUE : win::FALSE;
}

CopyFromPhone::OpenEnd CopyFromPhone::openCopy(const std::u16string& phonePath)
{
    using Placement = shell::ReplacementFile::Placement;
    const std::u16string localPath = tempFolder_.openedCopyPath(phonePath);

    WaitCursorScope waiting(control_);
    CWaitDialog wait(control_.desktop(), control_.controlWindow());
    if ((control_.optionMask() & phone::options::kCancelTransfers) != 0)
        wait.offerCancel();
    wait.Open(control_.showTransferAnimation() ? CWaitDialog::animateRead : CWaitDialog::noAnimation,
              phone::IDS_WAIT_TITLE, phone::nameOfPhonePath(phonePath, control_.optionMask()),
              phone::IDS_WAIT_OPENING, CWaitDialog::Display::now,
              control_.showTransferProgressBar() ? CWaitDialog::ProgressBar::shown : CWaitDialog::ProgressBar::hidden);
    status_.set(control_, phone::loadString(phone::IDS_READ_STARTED));

    if (localPath.empty()) {
        // No private folder: the copy is not made at all, as it would have to lie where others can reach it.
        reportLocalFileNotCreated(control_, status_, temporaryDirectory() + openedCopyName(phonePath));
        wait.Close();
        return {};
    }
    // Only the control's own earlier copy is replaced; anything else found at a new name stays.
    const Placement placement = tempFiles_.contains(localPath) ? Placement::ownerOnly : Placement::ownerOnlyNew;
    if (!operations::CopyPhoneFileToLocal(control_, status_, phonePath, localPath, placement, &wait)) {
        // A cancelled copy left nothing in the temporary folder, and nothing is opened.
        wait.Close();
        return {false, wait.cancelRequested()}; // a failed copy has told the person why
    }
    // A press after the copy's last byte came too late for this file: it opens, and the command stops
    // before the next.
    tempFiles_.add(localPath);
    if (!launch(localPath, wait))
        return {false, wait.cancelRequested()};
    wait.Close();
    return {true, wait.cancelRequested()};
}

win::BOOL CopyFromPhone::launch(const std::u16string& localPath, CWaitDialog& waitDialog)
{
    desktop::Desktop& desktop = control_.desktop();
    int result = shell::ShellExecuteW(desktop, control_.controlWindow(), nullptr, localPath.c_str(), nullptr, nullptr,
                                      ui::SW_SHOWNORMAL);
    // No application is associated with the extension: the person may choose one.
    if (result == desktop::SE_ERR_NOASSOC) {
        result = shell::ShellExecuteW(desktop, control_.controlWindow(), u"openas", localPath.c_str(), nullptr,
                                      nullptr, ui::SW_SHOWNORMAL);
    }
    // Judges the last attempt: after a missing association, result holds what the openas call
    // returned.
    if (desktop::shellExecuteSucceeded(result))
        return win::TRUE;

    const std::u16string text = phone::formatMessage(phone::loadString(phone::IDS_LAUNCH_VIEWER_FAILED),
                                                     {localPath, static_cast<std::uint32_t>(result)});
    control_.raiseDebugMessage(text);
    // The wait window is asked to close before the message comes up; openCopy does not call Close
    // when launch fails.
    waitDialog.CloseRequest();
    phone::showMessage(control_, text);
    return win::FALSE;
}

// Fills localPath on failure too, with the path that was meant, so a caller must go by the result
// and not by whether the path is empty.
win::BOOL CopyFromPhone::CopyPhoneFileToTemp(const std::u16string& phonePath, std::u16string& localPath,
                                             views::CWaitDialog* waitDialog)
{
    const std::u16string path = tempFolder_.transferCopyPath(phonePath, control_.optionMask());
    WaitCursorScope waiting(control_);
    status_.set(control_, phone::loadString(phone::IDS_READ_STARTED));
    if (path.empty()) {
        localPath = temporaryDirectory() + droppedCopyName(phonePath, control_.optionMask());
        return reportLocalFileNotCreated(control_, status_, localPath);
    }
    localPath = path;
    const win::BOOL copied = operations::CopyPhoneFileToLocal(control_, status_, phonePath, path,
                                                              shell::ReplacementFile::Placement::ownerOnlyNew, waitDialog);
    // A finished copy joins tempFiles_, where DiscardTempCopy looks for it; the path of a failed
    // one goes back to tempFolder_.
    if (copied)
        tempFiles_.add(path);
    else
        tempFolder_.giveBack(path);
    return copied;
}

bool CopyFromPhone::DiscardTempCopy(const std::u16string& localPath)
{
    // The path goes back to tempFolder_ only once tempFiles_ has discarded the copy, so a refused
    // discard leaves the path taken.
    if (!tempFiles_.discard(localPath))
        return false;
    tempFolder_.giveBack(localPath);
    return true;
}

win::BOOL CopyFromPhone::OpenSelectedFile()
{
    views::CKIVListCtrl& list = control_.list();
    const bool several = list.GetSelectedCount() > 1;
    // The rows selected now are the ones opened, whatever changes in the list while a copy runs.
    std::vector<Entry> entries;
    for (int row = list.GetNextItem(-1, ui::LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, ui::LVNI_SELECTED)) {
        Entry entry;
        // A row that yields no entry ends the gathering, but the entries before it are still
        // opened.
        if (!selectedEntry(row, entry))
            break;
        entries.push_back(std::move(entry));
    }
    std::size_t files = 0;
    // Counted before the first copy, because a cancel must be told against the total and the loop
    // must know when the last file has opened.
    for (const Entry& entry : entries)
        files += entry.type == views::kFile ? 1 : 0;
    std::size_t opened = 0;
    for (auto next = entries.begin(); next != entries.end(); ++next) {
        const Entry& entry = *next;
        if (entry.type == views::kFile) {
            const OpenEnd end = openCopy(entry.path);
            opened += end.opened ? 1 : 0;
            // With 3 files and a press during the second, that file either opened late (2 of 3,
            // only the third is listed) or did not (1 of 3, the second and third are listed). A
            // press that came too late for the last of 3 opened files gives opened == files, so
            // nothing is told.
            if (end.cancelled && !(end.opened && opened == files)) {
                std::vector<std::u16string> notOpened;
                for (auto rest = end.opened ? next + 1 : next; rest != entries.end(); ++rest) {
                    if (rest->type == views::kFile)
                        notOpened.push_back(rest->name);
                }
                phone::tellCancelled(control_, phone::IDS_OPEN_CANCELLED, opened, files, notOpened);
                return win::FALSE;
            }
        } else if (entry.type == views::kDirectory && !several) {
            // Entered only when it is the sole selection; among several rows directories are
            // passed over, as are links and item files.
            enterDirectory(entry.path);
            control_.repaint();
            break; // the list shows the directory's entries now
        }
    }
    return win::TRUE;
}

void CopyFromPhone::OpenListItem()
{
    views::CKIVListCtrl& list = control_.list();
    // Only the first selected row counts here, and unlike OpenSelectedFile this command also
    // follows links.
    const int row = list.GetNextItem(-1, ui::LVNI_SELECTED);
    Entry entry;
    if (row < 0 || !selectedEntry(row, entry))
        return;
    switch (entry.type) {
    case views::kFile: OpenPhoneFile(entry.path); break;
    case views::kDirectory: enterDirectory(entry.path); break;
    case views::kLink: openLink(entry.path); break;
    default: break; // item files are copied by their own commands
    }
}

void CopyFromPhone::enterDirectory(const std::u16string& path)
{
    control_.tree().selectDirectory(path);
}

void CopyFromPhone::openLink(const std::u16string& linkPath)
{
    const com::ComPtr<phone::IPhoneFileUtility> utility = control_.currentUtility();
    if (!utility) {
        // Without a utility object the phone cannot tell where links lead: say so rather than "Unknown Error".
        const std::u16string text =
            phone::formatMessage(phone::loadString(phone::IDS_LINK_TARGET_UNSUPPORTED), {linkPath});
        control_.raiseDebugMessage(text);
        phone::showMessage(control_, text);
        return;
    }
    std::u16string target;
    try {
        target = phone::getLinkTarget(utility.get(), linkPath).str();
    } catch (const com::_com_error& error) {
        phone::reportPhoneFailure(control_, phone::IDS_GET_LINK_TARGET_FAILED, error.Error(), linkPath);
        return;
    }
    // The tree decides the kind of target: a path it has an item for is entered as a directory,
    // and any other is opened as a file.
    if (control_.tree().findItemByPath(target))
        enterDirectory(target);
    else
        OpenPhoneFile(target);
}

} // namespace operations
