/*
 * Deletes files and directory trees on the phone, and takes an entry out of the views only after
 * the phone has let it go. DeleteDirectoryPath asks the person and switches offline, then removes
 * an empty directory with one call or hands a filled one to DeleteDirectoryContents, which calls
 * itself for subdirectories and DeletePhoneFile for the rest. Failures of the phone calls arrive
 * as _com_error, are told where they are caught and go on as return values. An optional
 * DeletionTally travels down the recursion, and its phoneGone flag keeps the upper levels from
 * repeating a failure.
 */
#include "operations/PhoneDeletion.h"

#include "operations/OfflineMode.h"
#include "operations/OperationServices.h"
#include "operations/WaitCursorScope.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/desktop/Desktop.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"
#include "views/WaitDialog.h"

namespace operations {
namespace {

using views::CDirItem;

std::u16string displayName(const std::u16string& path)
{
    // An empty path would leave a gap in the question or failure text, so the root gets its loaded
    // name. Only messages and the tally use this name; phone calls keep the path.
    return path.empty() ? phone::loadString(phone::IDS_ROOT_DIRECTORY_NAME) : path;
}

// Any answer other than Yes counts as a refusal.
bool confirmed(OperationServices& control, phone::StringId question, const std::u16string& name)
{
    return control.desktop().messageBox(phone::formatMessage(phone::loadString(question), {name}),
               phone::loadString(phone::IDS_APP_TITLE), ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

void raiseFileSystemUpdated(OperationServices& control)
{
    control.raiseDebugMessage(phone::loadString(phone::IDS_FILE_SYSTEM_UPDATED));
}

// A file that went from the phone goes from the views too: should its directory stay after a later
// failure, it must not list the file again. The list has its row only when it shows the directory.
void forgetFile(OperationServices& control, const views::CDirContents& directory, CDirItem& entry)
{
    // The entry is marked, not erased from its directory, so a later walk over the same record
    // skips it. The mark is set whichever directory is on show; only the row depends on the
    // selection.
    entry.markDeleted();
    views::CKIVTreeCtrl& tree = control.tree();
    if (tree.recordOf(tree.GetSelectedItem()) != &directory)
        return;
    views::CKIVListCtrl& list = control.list();
    if (const int row = list.rowOf(entry); row >= 0)
        list.removeRow(row);
}

} // namespace

// The path is noted before the phone is judged, so the failure that stops the delete is listed
// too. phoneGone never goes back to false here: once it is set, the check is not made again and
// every later call returns true.
bool DeletionTally::failed(OperationServices& control, com::HRESULT failure, const std::u16string& path)
{
    notDeleted.push_back(path);
    phoneGone = phoneGone || phone::stopsWhenPhoneGone(control, failure);
    return phoneGone;
}

com::HRESULT DeletePhoneFile(OperationServices& control, const std::u16string& path)
{
    const std::u16string phonePath = phone::normalisePhonePath(path, control.optionMask());
    // Nothing to delete counts as success, and it is settled before the offline switch so that the
    // phone is not disturbed for it.
    if (phonePath.empty())
        return com::S_OK;
    // EnsureOffline gives no result code of its own, so E_FAIL stands for it. In a tree walk this
    // ends the walk like a refused delete.
    if (!EnsureOffline(control))
        return com::E_FAIL;
    try {
        phone::deleteFile(control.currentFileSystem().get(), phonePath);
    } catch (const com::_com_error& error) {
        phone::reportPhoneFailure(control, phone::IDS_DELETE_FILE_FAILED, error.Error(), phonePath);
        return error.Error();
    }
    raiseFileSystemUpdated(control);
    return com::S_OK;
}

// The phone, not the tree's record, says whether the directory is empty, and this is asked before
// the person is, because the answer picks both the question and the way of deleting. A failed
// check therefore ends the command with nothing asked and nothing changed.
bool DeleteDirectoryPath(OperationServices& control, const std::u16string& path, DeletionTally* tally)
{
    const std::u16string phonePath = phone::normalisePhonePath(path, control.optionMask());
    const std::u16string name = displayName(phonePath);

    bool empty = false;
    try {
        empty = phone::isDirectoryEmpty(control.currentFileSystem().get(), phonePath);
    } catch (const com::_com_error& error) {
        phone::reportPhoneFailure(control, phone::IDS_CHECK_DIRECTORY_EMPTY_FAILED, error.Error(), name);
        if (tally)
            tally->failed(control, error.Error(), name);
        return false;
    }

    if (!empty) {
        // The order matters: a person who declines must not find the phone switched offline.
        // Neither a refusal nor a failed switch is entered in the tally, since no delete was
        // tried.
        if (!confirmed(control, phone::IDS_CONFIRM_DELETE_DIRECTORY_TREE, name) || !EnsureOffline(control))
            return false;
        WaitCursorScope waiting(control);
        views::CWaitDialog wait(control.desktop(), control.controlWindow());
        wait.Open(views::CWaitDialog::animateDeleteTree, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
            phone::IDS_WAIT_DELETING_TREE, views::CWaitDialog::Display::now, views::CWaitDialog::ProgressBar::hidden);
        // The walk tells its own failures and fills the tally, so only success or failure is left
        // to pass on.
        const com::HRESULT result = DeleteDirectoryContents(control, path, tally);
        wait.Close();
        return com::SUCCEEDED(result);
    }

    if (!confirmed(control, phone::IDS_CONFIRM_DELETE_DIRECTORY, name) || !EnsureOffline(control))
        return false;
    WaitCursorScope waiting(control);
    try {
        // The utility is tried first. If it fails, nothing is told yet, because the file system
        // call below may still succeed; when both fail, the person hears the second error only.
        phone::deleteTree(control.currentUtility().get(), phonePath);
        raiseFileSystemUpdated(control);
    } catch (const com::_com_error&) {
        // A phone without the utility, or one that refuses it, may still remove an empty directory.
        try {
            phone::removeDirectory(control.currentFileSystem().get(), phonePath);
            raiseFileSystemUpdated(control);
        } catch (const com::_com_error& error) {
            // The wait cursor ends before the message, so that the person does not answer a box
            // under it.
            waiting.end();
            phone::reportPhoneFailure(control, phone::IDS_DELETE_DIRECTORY_FAILED, error.Error(), name);
            if (tally)
                tally->failed(control, error.Error(), name);
            return false;
        }
    }
    waiting.end();
    // Reached when either way of deleting succeeded, so the views lose the directory only once it
    // has gone from the phone.
    control.tree().removeDirectory(path);
    if (tally)
        tally->deleted.push_back(name);
    return true;
}

// Entries go before the directory that holds them: for A with file x and then subdirectory B
// holding y, the order is x, y, B, A. When the tree has no record of the directory, the list of
// entries stays empty and only the removal of the directory itself is tried.
com::HRESULT DeleteDirectoryContents(OperationServices& control, const std::u16string& path, DeletionTally* tally)
{
    const std::u16string phonePath = phone::normalisePhonePath(path, control.optionMask());
    // Every step may dispatch messages (a question, the offline switch, the host's handlers), and a sort
    // may reorder the entries meanwhile: the walk holds the entries' paths and finds the records anew.
    struct Entry {
        std::uint32_t type;
        std::u16string path;
    };
    std::vector<Entry> entries;
    if (const views::CDirContents* directory = control.tree().recordByPath(phonePath)) {
        entries.reserve(directory->entries().size());
        for (const auto& entry : directory->entries()) {
            // Empty slots and entries marked by an earlier, interrupted delete are passed over;
            // trying the latter again would fail on files that are already gone.
            if (entry && !entry->isDeleted())
                entries.push_back({entry->type, entry->path});
        }
    }
    // Entries of other types are neither sent to the phone nor listed in the tally. Directories
    // are included for the sake of the list of what stayed.
    const auto deletable = [](const Entry& entry) {
        return entry.type == views::kDirectory || entry.type == views::kFile || entry.type == views::kLink ||
            entry.type == views::kItemFile;
    };
    // After a failure the entries not tried yet stay, and so does this directory.
    const auto leftBehind = [&](std::size_t failed) {
        if (!tally)
            return;
        // Starts after the failed entry, which is already in the tally. With f1, f2, sub, f3 and a
        // failure at f2, notDeleted receives f2 from the caller, then sub and f3 here, then the
        // directory's own name. What lies inside sub is not listed separately.
        for (std::size_t rest = failed + 1; rest < entries.size(); ++rest) {
            if (deletable(entries[rest]))
                tally->notDeleted.push_back(entries[rest].path);
        }
        tally->notDeleted.push_back(displayName(phonePath));
    };
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const Entry& entry = entries[index];
        if (entry.type == views::kDirectory) {
            // On success the nested call has already updated the tally and the views for the
            // subdirectory; on failure it has already listed it as not deleted. Adding it here
            // would list it twice.
            const com::HRESULT result = DeleteDirectoryContents(control, entry.path, tally);
            if (com::FAILED(result)) {
                // A phone that went was told of once; every level above would only say it again.
                if (!tally || !tally->phoneGone)
                    phone::reportReturnedFailure(control, phone::IDS_DELETE_DIRECTORY_FAILED, result,
                        displayName(entry.path));
                leftBehind(index);
                return result;
            }
            continue;
        }
        if (!deletable(entry))
            continue;
        const com::HRESULT result = DeletePhoneFile(control, entry.path);
        if (com::FAILED(result)) {
            // The walk stops at any failure, so the returned bool is not needed; the call matters
            // for phoneGone, which the levels above read.
            if (tally)
                tally->failed(control, result, entry.path);
            leftBehind(index);
            return result;
        }
        if (tally)
            tally->deleted.push_back(entry.path);
        // Looked up again after the delete, as a record found earlier may no longer be valid. If
        // it is not found, there is no view to correct.
        if (views::CDirContents* directory = control.tree().recordByPath(phonePath)) {
            if (CDirItem* record = directory->findEntry(entry.path, entry.type))
                forgetFile(control, *directory, *record);
        }
    }

    try {
        // Reached only when no entry failed, so a failure here leaves just the directory's own
        // name to note, without leftBehind.
        phone::removeDirectory(control.currentFileSystem().get(), phonePath);
    } catch (const com::_com_error& error) {
        // The directory is still on the phone, so it stays in the views with what is left in it.
        phone::reportPhoneFailure(control, phone::IDS_DELETE_DIRECTORY_FAILED, error.Error(), displayName(phonePath));
        if (tally)
            tally->failed(control, error.Error(), displayName(phonePath));
        return error.Error();
    }
    raiseFileSystemUpdated(control);
    control.tree().removeDirectory(path);
    if (tally)
        tally->deleted.push_back(displayName(phonePath));
    return com::S_OK;
}

} // namespace operations
