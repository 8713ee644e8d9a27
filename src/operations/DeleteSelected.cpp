#include "operations/DeleteSelected.h"

#include "operations/OperationServices.h"
#include "operations/PhoneDeletion.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"

#include <algorithm>

namespace operations {
namespace {

using views::CDirItem;

void trace(OperationServices& control, phone::StringId text)
{
    control.raiseDebugMessage(phone::loadString(text));
}

// The record of the first selected list row, and the row; null, after saying why, when there is none.
CDirItem* firstSelected(OperationServices& control, int& row)
{
    views::CKIVListCtrl& list = control.list();
    row = list.GetNextItem(-1, ui::LVNI_SELECTED);
    if (row < 0) {
        trace(control, phone::IDS_LIST_NOTHING_SELECTED);
        return nullptr;
    }
    CDirItem* record = list.recordAt(row);
    if (!record)
        trace(control, phone::IDS_LIST_ITEM_WITHOUT_DATA);
    return record;
}

// Removes the row that carries `record`, looked for at `row` first.
void removeRowOf(views::CKIVListCtrl& list, int row, const CDirItem& record)
{
    if (list.recordAt(row) != &record) {
        row = 0;
        while (row < list.GetItemCount() && list.recordAt(row) != &record)
            ++row;
    }
    if (row < list.GetItemCount())
        list.removeRow(row);
}

} // namespace

bool DeleteFile(OperationServices& control)
{
    trace(control, phone::IDS_DELETE_FILE_STARTING);
    int row = -1;
    CDirItem* record = firstSelected(control, row);
    if (!record)
        return false;
    if (record->type == views::kDirectory) {
        trace(control, phone::IDS_DELETE_FILE_DIRECTORY_SELECTED);
        return false;
    }
    if (record->type != views::kFile && record->type != views::kItemFile)
        return true;
    if (com::FAILED(DeletePhoneFile(control, record->path)))
        return false;
    removeRowOf(control.list(), row, *record);
    return true;
}

bool DeleteLink(OperationServices& control)
{
    trace(control, phone::IDS_DELETE_LINK_STARTING);
    int row = -1;
    CDirItem* record = firstSelected(control, row);
    if (!record)
        return false;
    if (record->type != views::kLink) {
        trace(control, phone::IDS_DELETE_LINK_NOT_A_LINK);
        return false;
    }

    const com::LONG mask = control.optionMask();
    try {
        phone::deleteLink(control.currentExtendedFileSystem().get(), phone::normalisePhonePath(record->path, mask));
    } catch (const com::_com_error&) {
        trace(control, phone::IDS_DELETE_LINK_FAILED);
        return false;
    }

    // Only this link's row goes: another entry whose name differs from it only in case is still on the
    // phone. Its record is freed from the directory that holds it; should the tree not know that
    // directory, the record stays there marked deleted and is never listed again.
    views::CKIVListCtrl& list = control.list();
    removeRowOf(list, row, *record);
    if (views::CDirContents* directory = control.tree().recordByPath(phone::parentOfPhonePath(record->path, mask))) {
        std::erase_if(directory->entries(), [record](const std::unique_ptr<CDirItem>& entry) {
            return entry.get() == record;
        });
    }
    return true;
}

bool DeleteDir(OperationServices& control, DirectorySelection from)
{
    if (from == DirectorySelection::tree) {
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
        return DeleteDirectoryPath(control, path);
    }

    trace(control, phone::IDS_DELETE_LIST_DIRECTORY);
    int row = -1;
    const CDirItem* record = firstSelected(control, row);
    if (!record)
        return false;
    if (record->type == views::kFile) {
        trace(control, phone::IDS_DELETE_DIR_FILE_SELECTED);
        return false;
    }
    if (record->type != views::kDirectory)
        return true;
    const std::u16string path = record->path;
    return DeleteDirectoryPath(control, path);
}

} // namespace operations
