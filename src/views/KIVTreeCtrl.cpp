/*
 * Keeps the phone's directory tree in step with the directory records and the file list. An item's
 * data points to its record, and a record knows its item, so lookups run from path to record to
 * item and back. Adding or removing a directory therefore changes the item, its record and the
 * parent record's entries together, in an order that leaves no pointer to a freed record. Mouse
 * presses come in through windowProc; a menu pick goes out as a WM_NOTIFY to the parent window,
 * which does the actual work.
 */
#include "views/KIVTreeCtrl.h"

#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/desktop/Desktop.h"
#include "platform/win/ClipboardFormat.h"
#include "platform/win/Input.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Notify.h"
#include "views/DirectoryWalk.h"
#include "views/ExplorerServices.h"
#include "views/KIVListCtrl.h"
#include "views/Menus.h"

#include <utility>
#include <vector>

namespace views {

// Windows gives the same number for the same format name, so a drag source that registers this
// name agrees with the tree on the format.
CKIVTreeCtrl::CKIVTreeCtrl(ExplorerServices& services)
    : services_(services), privateFormat_(win::RegisterClipboardFormatW(kPrivateFormatName))
{
}

bool CKIVTreeCtrl::fillDirectory(const std::u16string& path, ui::HTREEITEM item)
{
    return DirectoryWalk(services_, *this).fill(path, item);
}

void CKIVTreeCtrl::reset()
{
    // The items go before the records too, since their data points into them.
    DeleteAllItems();
    // The list's rows point into the records: they go before the records do.
    services_.list().clearRows();
    freeAllRecords();
    services_.raiseDebugMessage(phone::loadString(phone::IDS_RESETTING_TREE_CTRL));
}

ui::HTREEITEM CKIVTreeCtrl::findItemByPath(const std::u16string& path) const
{
    const CDirContents* record = recordByPath(path);
    return record ? record->treeItem() : nullptr;
}

CDirContents* CKIVTreeCtrl::recordByPath(const std::u16string& path) const
{
    return services_.records().find(path);
}

// Null both for a null item and for an item whose data is 0, as removeSubtree leaves it just
// before deleting the item.
CDirContents* CKIVTreeCtrl::recordOf(ui::HTREEITEM item) const
{
    return item ? reinterpret_cast<CDirContents*>(GetItemData(item)) : nullptr;
}

void CKIVTreeCtrl::selectDirectory(const std::u16string& path)
{
    if (const ui::HTREEITEM item = findItemByPath(path))
        SelectItem(item);
}

void CKIVTreeCtrl::addDirectory(const std::u16string& path)
{
    const com::LONG mask = services_.optionMask();
    // The parent must already be in the tree; without it nothing is added, neither item nor
    // record.
    const ui::HTREEITEM parent = findItemByPath(phone::parentOfPhonePath(path, mask));
    if (!parent)
        return;
    const std::u16string name = phone::nameOfPhonePath(path, mask);
    const ui::HTREEITEM item = InsertItem(name, images::kDirectory, images::kOpenDirectory, parent, ui::TVI_SORT);
    // The record needs the item's handle and the item needs the record's address, so the item is
    // inserted first and its data filled in afterwards.
    CDirContents& record = services_.records().create(path, item);
    SetItemData(item, reinterpret_cast<win::LPARAM>(&record));
    // The parent's record gets an entry for the new directory as well, its attributes and numbers
    // unknown for now.
    if (CDirContents* parentRecord = recordOf(parent)) {
        parentRecord->append(std::make_unique<CDirItem>(kDirectory, name, path,
            phone::PhoneFileAttributes::fromWord(kUnknownValue), kUnknownValue, kUnknownValue));
    }
    // Selecting notifies the parent window, whose handler may ask for the item's record, so this
    // waits until the data is set.
    SelectItem(item);
    win::SetFocus(hwnd());
}

void CKIVTreeCtrl::removeDirectory(const std::u16string& path)
{
    CKIVListCtrl& list = services_.list();
    // The row goes first, before the parent's entry for this path, and it goes even when the tree
    // has no item for the directory.
    const int row = list.findDirectoryRow(path);
    if (row >= 0)
        list.removeRow(row);

    const ui::HTREEITEM item = findItemByPath(path);
    if (!item)
        return;
    // The parent can be asked for only while the item still exists, so its entry is dropped before
    // the subtree.
    if (CDirContents* parentRecord = recordOf(GetParentItem(item)))
        parentRecord->removeEntry(path);
    removeSubtree(item);
}

// Depth first without recursion: a branch of any depth costs no stack. The records go together once their
// items are gone, in one pass over the control's records, so that a wide branch is not quadratic.
void CKIVTreeCtrl::removeSubtree(ui::HTREEITEM top)
{
    if (!top)
        return;
    std::vector<const CDirContents*> gone;
    ui::HTREEITEM item = top;
    for (;;) {
        // Goes down to a leaf, deletes it and climbs to its parent, which is then looked at again.
        // For A with children B and C the order is B, C, A.
        if (const ui::HTREEITEM child = GetChildItem(item)) {
            item = child;
            continue;
        }
        // Read before DeleteItem, after which the item's handle is no longer valid.
        const ui::HTREEITEM parent = GetParentItem(item);
        if (CDirContents* record = recordOf(item)) {
            // With the data cleared, a notification sent during the deletion finds no record
            // through recordOf.
            SetItemData(item, 0);
            gone.push_back(record);
        }
        DeleteItem(item);
        // Stopping at the top item keeps the climb from reaching its parent and siblings.
        if (item == top)
            break;
        item = parent;
    }
    services_.records().remove(std::move(gone));
}

void CKIVTreeCtrl::takeListOrder()
{
    if (CDirContents* record = recordOf(GetSelectedItem()))
        record->reorder(services_.list().rowRecords());
}

void CKIVTreeCtrl::freeAllRecords()
{
    services_.records().freeAll();
}

ui::Menu CKIVTreeCtrl::contextMenu() const
{
    // loadMenu returns a temporary that owns the popup, so the popup is copied out before the
    // statement ends.
    ui::Menu menu = *loadMenu(kTreeMenuResource).subMenu(0);
    menu.enableItem(menuCommands::kDelete, GetSelectedItem() ? ui::MF_ENABLED : ui::MF_GRAYED);
    // Runs after the selection check so that it can grey a Delete which that check has just
    // enabled.
    if (!writeAllowed_ || !phoneReady_) {
        for (const ui::UINT command : {menuCommands::kDelete, menuCommands::kNewFile, menuCommands::kNewDirectory,
                 menuCommands::kNewLink})
            menu.enableItem(command, ui::MF_GRAYED);
        // The "New" popup has no command id, so it is addressed by its position, the first in the
        // tree's menu.
        menu.enableItem(0, ui::MF_BYPOSITION | ui::MF_GRAYED);
    }
    if (!linksSupported_)
        menu.enableItem(menuCommands::kNewLink, ui::MF_GRAYED);
    return menu;
}

win::LRESULT CKIVTreeCtrl::windowProc(win::UINT message, win::WPARAM wParam, win::LPARAM lParam)
{
    if (message == win::WM_CREATE)
        dropTarget_.Register(hwnd());
    else if (message == win::WM_DESTROY) {
        // Revoked while the window handle is still valid.
        dropTarget_.Revoke();
        droppedNames_.clear();
    }
    if (message == win::WM_LBUTTONDOWN || message == win::WM_LBUTTONDBLCLK || message == win::WM_RBUTTONDOWN) {
        // While a command runs, the item the person picks is selected (and the tree focused) when it ends:
        // the command keeps the selection and focus it started with. A right press still shows the menu.
        const ui::HTREEITEM item = HitTest({win::GET_X_LPARAM(lParam), win::GET_Y_LPARAM(lParam)});
        // When the selection is deferred, the press must not reach the base class, which would
        // select the item at once.
        if (services_.deferTreeSelection(item)) {
            if (item && message == win::WM_LBUTTONDBLCLK)
                Expand(item, ui::TVE_TOGGLE);
            else if (message == win::WM_RBUTTONDOWN)
                showContextMenu(lParam);
            return 0;
        }
    }
    if (message == win::WM_RBUTTONDOWN) {
        // The press first selects the item under it, as a left press would.
        ui::TreeCtrl::windowProc(win::WM_LBUTTONDOWN, win::MK_LBUTTON, lParam);
        showContextMenu(lParam);
        return 0;
    }
    return ui::TreeCtrl::windowProc(message, wParam, lParam);
}

void CKIVTreeCtrl::showContextMenu(win::LPARAM pressPoint)
{
    const ui::Menu menu = contextMenu();
    // TPM_RETURNCMD makes the call return the picked command instead of sending WM_COMMAND; a
    // dismissed menu gives 0, which falls to the default case.
    const ui::UINT command = services_.desktop().trackPopupMenu(menu, ui::TPM_LEFTALIGN | ui::TPM_RIGHTBUTTON |
            ui::TPM_RETURNCMD, win::GET_X_LPARAM(pressPoint), win::GET_Y_LPARAM(pressPoint));
    switch (command) {
    case menuCommands::kDelete: notifyControl(treeCommands::kDelete); break;
    case menuCommands::kNewFile: notifyControl(treeCommands::kNewFile); break;
    case menuCommands::kNewDirectory: notifyControl(treeCommands::kNewDirectory); break;
    case menuCommands::kNewLink: notifyControl(treeCommands::kNewLink); break;
    default: break;
    }
}

void CKIVTreeCtrl::notifyControl(win::UINT code)
{
    // The header lives on this stack frame, so the notification must be sent, not posted:
    // SendMessageW returns once the parent has handled it.
    win::NMHDR header{hwnd(), static_cast<win::UINT_PTR>(kTreeControlId), code};
    win::SendMessageW(win::GetParent(hwnd()), win::WM_NOTIFY, static_cast<win::WPARAM>(kTreeControlId),
        reinterpret_cast<win::LPARAM>(&header));
}

} // namespace views
