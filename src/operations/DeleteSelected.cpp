#include "operations/DeleteSelected.h"

#include "operations/OperationServices.h"
#include "operations/PhoneDeletion.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"


namespace operations {
namespace {

using views::CDirItem;

void trace(OperationServices& control, phone::StringId text)
{
    control.raiseDebugMessage(phone::loadString(text));
}

// Takes the row of a deleted entry out of the list, wherever a sort has put it; the entry is marked
// deleted also when the list shows another directory now.
void removeRowOf(views::CKIVListCtrl& list, CDirItem& record)
{
    const int row = list.rowOf(record);
    if (row >= 0)
        list.removeRow(row);
    record.markDeleted();
}

} // namespace

bool DeleteFile(OperationServices& control, CDirItem& record, DeletionTally* tally)
{
    trace(control, phone::IDS_DELETE_FILE_STARTING);
    if (record.type == views::kDirectory) {
        trace(control, phone::IDS_DELETE_FILE_DIRECTORY_SELECTED);
        return false;
    }
    if (record.type != views::kFile && record.type != views::kItemFile)
        return true;
    if (const com::HRESULT result = DeletePhoneFile(control, record.path); com::FAILED(result)) {
        if (tally)
            tally->failed(control, result, record.path);
        return false;
    }
    if (tally)
        tally->deleted.push_back(record.path);
    removeRowOf(control.list(), record);
    return true;
}

bool DeleteLink(OperationServices& control, CDirItem& record, DeletionTally* tally)
{
    trace(control, phone::IDS_DELETE_LINK_STARTING);
    if (record.type != views::kLink) {
        trace(control, phone::IDS_DELETE_LINK_NOT_A_LINK);
        return false;
    }

    const com::LONG mask = control.optionMask();
    try {
        phone::deleteLink(control.currentExtendedFileSystem().get(), phone::normalisePhonePath(record.path, mask));
    } catch (const com::_com_error& error) {
        trace(control, phone::IDS_DELETE_LINK_FAILED);
        if (tally)
            tally->failed(control, error.Error(), record.path);
        return false;
    }
    if (tally)
        tally->deleted.push_back(record.path);

    // Only this link's row goes: another entry whose name differs from it only in case is still on the
    // phone. Its record is freed from the directory that holds it; should the tree not know that
    // directory, the record stays there marked deleted and is never listed again.
    removeRowOf(control.list(), record);
    if (views::CDirContents* directory = control.tree().recordByPath(phone::parentOfPhonePath(record.path, mask))) {
        directory->removeEntry(record);
    }
    return true;
}

bool DeleteTreeDirectory(OperationServices& control, DeletionTally* tally)
{
    trace(control, phone::IDS_DELETE_TREE_DIRECTORY);
    views::CKIVTreeCtrl& tree = control.tree();
    const ui::HTREEITEM item = tree.GetSelectedItem();
    if (!item) {
        trace(control, phone::IDS_TREE_NOTHING_SELECTED);
        return false;
    }
    const views::CDirContents* directory = tree.recordOf(item);
    if (!directory) {
        trace(control, phone::IDS_TREE_ITEM_WITHOUT_DATA);
        return false;
    }
    // A copy: the deletion frees the record.
    const std::u16string path = directory->path();
    return DeleteDirectoryPath(control, path, tally);
}

bool DeleteListDirectory(OperationServices& control, const CDirItem& record, DeletionTally* tally)
{
    trace(control, phone::IDS_DELETE_LIST_DIRECTORY);
    if (record.type == views::kFile) {
        trace(control, phone::IDS_DELETE_DIR_FILE_SELECTED);
        return false;
    }
    if (record.type != views::kDirectory)
        return true;
    // A copy: the deletion frees the record.
    const std::u16string path = record.path;
    return DeleteDirectoryPath(control, path, tally);
}

} // namespace operations
