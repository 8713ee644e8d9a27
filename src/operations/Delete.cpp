#include "operations/Delete.h"

#include "operations/DeleteSelected.h"
#include "operations/OperationServices.h"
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

    for (views::CDirItem* record : chosen) {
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
            if (!(link ? DeleteLink(control, *record) : DeleteFile(control, *record)))
                return;
            break;
        }
        case views::kDirectory:
            // A deleted directory's record is freed with its row.
            if (!DeleteListDirectory(control, *record))
                deselect(list, *record);
            break;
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
    if (focus == control.tree().hwnd())
        return control.tree().GetSelectedItem() ? DeleteTreeDirectory(control) : true;
    if (focus == control.list().hwnd())
        deleteListSelection(control);
    return true;
}

} // namespace operations
