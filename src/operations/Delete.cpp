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

void deselect(views::CKIVListCtrl& list, int row)
{
    list.SetItemState(row, 0, ui::LVIS_SELECTED);
}

// The list's selected rows, in order, until a file or link cannot be deleted.
void deleteListSelection(OperationServices& control)
{
    views::CKIVListCtrl& list = control.list();
    const ui::UINT count = list.GetSelectedCount();
    const bool askEach = count <= 1;
    if (!askEach &&
        !confirmed(control, phone::formatMessage(phone::loadString(phone::IDS_CONFIRM_DELETE_ITEMS), {count})))
        return;

    // Each pass takes the row out of the selection: deleted, declined or left behind.
    for (int row = list.GetNextItem(-1, ui::LVNI_SELECTED); row >= 0; row = list.GetNextItem(-1, ui::LVNI_SELECTED)) {
        const views::CDirItem* record = list.recordAt(row);
        if (!record) {
            control.raiseDebugMessage(phone::loadString(phone::IDS_LIST_ITEM_WITHOUT_DATA));
            deselect(list, row);
            continue;
        }
        const win::LPARAM data = list.GetItemData(row);
        switch (record->type) {
        case views::kFile:
        case views::kItemFile:
        case views::kLink: {
            const bool link = record->type == views::kLink;
            if (askEach &&
                !confirmed(control,
                    phone::formatMessage(phone::loadString(phone::IDS_CONFIRM_DELETE_FILE), {record->name}))) {
                deselect(list, row);
                continue;
            }
            if (!(link ? DeleteLink(control) : DeleteFile(control)))
                return;
            break;
        }
        case views::kDirectory:
            if (!DeleteDir(control, DirectorySelection::list)) {
                deselect(list, row);
                continue;
            }
            break;
        default:
            // Nothing deletes an entry of another kind.
            break;
        }
        // A row still there after its pass (another kind, or a deletion that left the row) must not be
        // taken again.
        if (row < list.GetItemCount() && list.GetItemData(row) == data &&
            list.GetItemState(row, ui::LVIS_SELECTED) != 0)
            deselect(list, row);
    }
}

} // namespace

bool Delete(OperationServices& control)
{
    control.raiseDebugMessage(
        phone::formatMessage(phone::loadString(phone::IDS_BEGINNING_OPERATION), {std::u16string_view(u"Delete")}));
    if (!control.writeAllowed(true))
        return false;

    const win::HWND focus = win::GetFocus();
    if (!focus || !win::IsWindow(focus))
        return true;
    if (focus == control.tree().hwnd())
        return control.tree().GetSelectedItem() ? DeleteDir(control, DirectorySelection::tree) : true;
    if (focus == control.list().hwnd())
        deleteListSelection(control);
    return true;
}

} // namespace operations
