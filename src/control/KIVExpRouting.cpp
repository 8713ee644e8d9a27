#include "control/KIVExpCtl.h"

#include "platform/ui/ListView.h"
#include "platform/ui/TreeView.h"
#include "platform/win/Messages.h"

namespace control {

win::LRESULT CKIVExpCtl::onNotify(const win::NMHDR& header)
{
    if (header.hwndFrom == tree_.hwnd() && header.idFrom == static_cast<win::UINT_PTR>(views::kTreeControlId)) {
        onTreeNotify(header);
        raiseAllowedOperations();
        return 0;
    }
    if (header.hwndFrom == list_.hwnd() && header.idFrom == static_cast<win::UINT_PTR>(views::kListControlId)) {
        onListNotify(header);
        raiseAllowedOperations();
        return 0;
    }
    return 0;
}

void CKIVExpCtl::onTreeNotify(const win::NMHDR& header)
{
    switch (header.code) {
    case ui::TVN_SELCHANGED: {
        // Only the newly selected item matters: the old one may be on its way out.
        const auto& change = reinterpret_cast<const ui::NMTREEVIEW&>(header);
        if (const auto* record = reinterpret_cast<const views::CDirContents*>(change.itemNew.lParam))
            list_.populate(*record);
        else
            list_.clearRows();
        break;
    }
    case views::treeCommands::kDelete:
        Delete();
        break;
    case views::treeCommands::kNewFile:
        NewFile();
        break;
    case views::treeCommands::kNewDirectory:
        NewDir();
        break;
    case views::treeCommands::kNewLink:
        NewLink();
        break;
    default:
        // The commands of the tree's menu join as their operations are built.
        break;
    }
}

void CKIVExpCtl::onListNotify(const win::NMHDR& header)
{
    switch (header.code) {
    case views::listCommands::kSorted:
        // During the walk the list waits for the root's entries; they are sorted the same way then.
        if (exploring_)
            sortedDuringWalk_ = true;
        else
            tree_.takeListOrder();
        break;
    case views::listCommands::kNewFile:
        NewFile();
        break;
    case views::listCommands::kOpenEntry:
        openListEntry();
        break;
    case views::listCommands::kOpenSelected:
        OpenSelectedFile();
        break;
    case views::listCommands::kCopyFromPhone:
        ReadFile();
        break;
    case views::listCommands::kProperties:
        Properties();
        break;
    case views::listCommands::kDelete:
        Delete();
        break;
    case views::listCommands::kNewDirectory:
        NewDir();
        break;
    case views::listCommands::kNewLink:
        NewLink();
        break;
    case views::listCommands::kCopyItemFileFromPc:
        CopyItemFilesFromPC();
        break;
    case views::listCommands::kCopyItemFileToPc:
        CopyItemFileToPC();
        break;
    default:
        // The commands of the list join as their operations are built.
        break;
    }
}

// Entering a directory is navigation, which waits for a running command like a tree click; opening a file
// or following a link is a command of its own.
void CKIVExpCtl::openListEntry()
{
    if (busy()) {
        const int first = list_.GetNextItem(-1, ui::LVNI_SELECTED);
        const views::CDirItem* record = first >= 0 ? list_.recordAt(first) : nullptr;
        if (record && record->type == views::kDirectory) {
            if (const ui::HTREEITEM item = tree_.findItemByPath(record->path))
                deferTreeSelection(item);
            return;
        }
    }
    runCommand([this] {
        copyFromPhone_.OpenListItem();
        return true;
    });
}

} // namespace control
