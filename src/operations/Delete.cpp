#include "operations/Delete.h"

#include "operations/DeleteSelected.h"
#include "operations/OperationServices.h"
#include "operations/PhoneDeletion.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/StringTable.h"
#include "platform/desktop/Desktop.h"
#include "platform/ui/MessageBox.h"
#include "platform/win/Input.h"
#include "platform/win/Window.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"

namespace operations {
namespace {

bool confirmed(OperationServices& control, const std::u16string& question)
{
    return control.desktop().messageBox(question, phone::loadString(phone::IDS_APP_TITLE),
               ui::MB_YESNO | ui::MB_ICONQUESTION) == ui::IDYES;
}

// The row of an entry that stays, wherever a sort has put it, leaves the selection.
void deselect(views::CKIVListCtrl& list, const views::CDirItem& record)
{
    const int row = list.rowOf(record);
    if (row >= 0)
        list.SetItemState(row, 0, ui::LVIS_SELECTED);
}

void tellStopped(OperationServices& control, const DeletionTally& tally)
{
    phone::tellStoppedWhenPhoneGone(control, phone::IDS_DELETE_STOPPED_PHONE_GONE, tally.deleted, tally.notDeleted);
}

// The rows selected when the command starts, in order, until a file or link cannot be deleted. What the
// person selects or sorts while a question is open changes nothing of it.
void deleteListSelection(OperationServices& control)
{
    views::CKIVListCtrl& list = control.list();
    std::vector<views::CDirItem*> chosen; // null for a row without a record, which is left behind
    std::vector<int> withoutRecord;
    for (int row = list.GetNextItem(-1, ui::LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, ui::LVNI_SELECTED)) {
        chosen.push_back(list.recordAt(row));
        if (!chosen.back())
            withoutRecord.push_back(row);
    }
    for (const int row : withoutRecord)
        list.SetItemState(row, 0, ui::LVIS_SELECTED);
    const ui::UINT count = static_cast<ui::UINT>(chosen.size());
    const bool askEach = count <= 1;
    if (!askEach &&
        !confirmed(control, phone::formatMessage(phone::loadString(phone::IDS_CONFIRM_DELETE_ITEMS), {count})))
        return;

    // With kStopWhenPhoneGone, a phone that went stops the delete, and what went and what stayed is told once.
    DeletionTally tally;
    const auto stopped = [&](std::size_t failed) {
        if (!tally.phoneGone)
            return false;
        for (std::size_t rest = failed + 1; rest < chosen.size(); ++rest) {
            if (chosen[rest])
                tally.notDeleted.push_back(chosen[rest]->path);
        }
        tellStopped(control, tally);
        return true;
    };
    for (std::size_t index = 0; index < chosen.size(); ++index) {
        views::CDirItem* record = chosen[index];
        if (!record) {
            control.raiseDebugMessage(phone::loadString(phone::IDS_LIST_ITEM_WITHOUT_DATA));
            continue;
        }
        switch (record->type) {
        case views::kFile:
        case views::kItemFile:
        case views::kLink: {
            const bool link = record->type == views::kLink;
            if (askEach &&
                !confirmed(control,
                    phone::formatMessage(phone::loadString(phone::IDS_CONFIRM_DELETE_FILE), {record->name}))) {
                deselect(list, *record);
                continue;
            }
            // A deleted link's record is freed with its row.
            if (!(link ? DeleteLink(control, *record, &tally) : DeleteFile(control, *record, &tally))) {
                stopped(index);
                return;
            }
            break;
        }
        case views::kDirectory: {
            // A deleted directory's record is freed with its row: the row's record is not touched after.
            views::CDirItem& directory = *record;
            if (!DeleteListDirectory(control, directory, &tally)) {
                if (stopped(index))
                    return;
                deselect(list, directory);
            }
            break;
        }
        default:
            // Nothing deletes an entry of another kind.
            deselect(list, *record);
            break;
        }
    }
}

} // namespace

bool Delete(OperationServices& control)
{
    // What has the focus decides what goes, as it was when the person asked.
    const win::HWND focus = win::GetFocus();
    control.raiseDebugMessage(
        phone::formatMessage(phone::loadString(phone::IDS_BEGINNING_OPERATION), {std::u16string_view(u"Delete")}));
    if (!control.writeAllowed(true))
        return false;

    if (!focus || !win::IsWindow(focus))
        return true;
    if (focus == control.tree().hwnd()) {
        if (!control.tree().GetSelectedItem())
            return true;
        DeletionTally tally;
        const bool deleted = DeleteTreeDirectory(control, &tally);
        if (tally.phoneGone)
            tellStopped(control, tally);
        return deleted;
    }
    if (focus == control.list().hwnd())
        deleteListSelection(control);
    return true;
}

} // namespace operations
