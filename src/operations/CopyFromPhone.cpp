#include "operations/CopyFromPhone.h"

#include "operations/ConflictAnswers.h"
#include "operations/KeptDates.h"
#include "operations/OperationServices.h"
#include "operations/PhoneFileCopy.h"
#include "operations/ReadFileDialog.h"
#include "operations/RememberedDirectory.h"
#include "operations/WaitCursorScope.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/OptionMask.h"
#include "phone/StringTable.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "views/KIVListCtrl.h"
#include "views/WaitDialog.h"

#include <vector>

namespace operations {

using views::CWaitDialog;

CopyFromPhone::CopyFromPhone(OperationServices& control) : control_(control) {}

bool CopyFromPhone::selectedEntry(int row, Entry& entry) const
{
    const views::CDirItem* record = control_.list().recordAt(row);
    if (!record)
        return false;
    entry = {record->type, record->name, record->path, {record->size, recordModifiedMoment(*record, systemClock())}};
    return true;
}

win::BOOL CopyFromPhone::ReadFile()
{
    control_.raiseDebugMessage(phone::formatMessage(phone::loadString(phone::IDS_BEGINNING_OPERATION), {u"ReadFile"}));
    CReadFileDialog dialog(control_.desktop());

    views::CKIVListCtrl& list = control_.list();
    int row = list.GetNextItem(-1, ui::LVNI_SELECTED);
    if (row < 0) {
        control_.raiseDebugMessage(phone::loadString(phone::IDS_READ_NO_SELECTION));
        return win::FALSE;
    }
    // The rows selected now are the ones copied, whatever the person selects or sorts while a dialog is
    // open; a row without a record ends the list there.
    std::vector<Entry> entries;
    bool rowWithoutRecord = false;
    for (; row >= 0 && !rowWithoutRecord; row = list.GetNextItem(row, ui::LVNI_SELECTED)) {
        Entry entry;
        rowWithoutRecord = !selectedEntry(row, entry);
        if (!rowWithoutRecord)
            entries.push_back(std::move(entry));
    }
    // With kStopWhenPhoneGone, a phone that went stops the copies: the files copied and those not are told
    // once.
    std::vector<std::u16string> copied;
    // With kAnswerForRest the overwrite answers hold for this command, not for the control's life.
    std::optional<ConflictAnswers> conflicts;
    if ((control_.optionMask() & phone::options::kAnswerForRest) != 0)
        conflicts.emplace(keepsDates(control_));
    const bool cancellable = (control_.optionMask() & phone::options::kCancelTransfers) != 0;
    const auto filesFrom = [&](auto from) {
        std::vector<std::u16string> names;
        for (; from != entries.end(); ++from) {
            if (from->type != views::kDirectory)
                names.push_back(from->name);
        }
        return names;
    };
    for (auto next = entries.begin(); next != entries.end(); ++next) {
        const Entry& entry = *next;
        // A link is read through the phone like a file.
        if (entry.type == views::kDirectory)
            continue;

        RememberedDirectory& remembered = RememberedDirectory::module();
        dialog.setPhoneFile(entry.path);
        dialog.setLocalPath(remembered.defaultDestination(entry.name));
        dialog.setAlwaysOverwrite(alwaysOverwrite_);
        dialog.setConflictAnswers(conflicts ? &*conflicts : nullptr, entry.facts);
        if (dialog.DoModal() != ui::IDOK)
            continue;

        WaitCursorScope waiting(control_);
        CWaitDialog wait(control_.desktop(), control_.controlWindow());
        if (cancellable)
            wait.offerCancel();
        wait.Open(control_.showTransferAnimation() ? CWaitDialog::animateRead : CWaitDialog::noAnimation,
                  phone::IDS_WAIT_TITLE, entry.name, phone::IDS_WAIT_COPYING_FROM_PHONE, CWaitDialog::Display::now,
                  control_.showTransferProgressBar() ? CWaitDialog::ProgressBar::shown
                                                     : CWaitDialog::ProgressBar::hidden);
        // Whether the copy worked or not, the person has been told, and the next file follows.
        const bool done = CopyPhoneFileToLocal(entry.path, dialog.localPath(), &wait) != win::FALSE;
        remembered.remember(dialog.localPath(), control_.optionMask());
        alwaysOverwrite_ = dialog.alwaysOverwrite();
        wait.Close();
        if (done)
            copied.push_back(entry.name);
        // A file whose last byte came before the press is copied, and the command stops before the next;
        // a press after the last file's last byte cancelled nothing.
        if (wait.cancelRequested() && !(done && next + 1 == entries.end())) {
            phone::tellCancelled(control_, phone::IDS_READ_CANCELLED, copied.size(), filesFrom(entries.begin()).size(),
                                 filesFrom(done ? next + 1 : next));
            return win::FALSE;
        }
        if (!done && phone::stopsWhenPhoneGone(control_, status_.phoneFailure())) {
            phone::tellStoppedWhenPhoneGone(control_, phone::IDS_READ_STOPPED_PHONE_GONE, copied, filesFrom(next));
            break;
        }
    }
    if (rowWithoutRecord) {
        control_.raiseDebugMessage(phone::loadString(phone::IDS_READ_NO_ITEM_DATA));
        return win::FALSE; // the copies made so far stay
    }
    return win::TRUE;
}

win::BOOL CopyFromPhone::CopyPhoneFileToLocal(const std::u16string& phonePath, const std::u16string& localPath,
                                              views::CWaitDialog* waitDialog)
{
    return operations::CopyPhoneFileToLocal(control_, status_, phonePath, localPath,
                                            shell::ReplacementFile::Placement::throughLinks, waitDialog);
}

void CopyFromPhone::DeleteTempFiles()
{
    tempFiles_.DeleteTempFiles(control_);
    tempFolder_.remove();
}

} // namespace operations
