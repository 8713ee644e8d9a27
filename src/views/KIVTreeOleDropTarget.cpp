/*
 * Turns a drag over the directory tree into a highlighted, opened node, and a drop into a message
 * for the tree's parent window. Two formats are accepted: shell files and the tree's private
 * format for phone entries. OnDrop only reads the names and posts, so the drag source is not kept
 * waiting for the transfer.
 */
#include "views/KIVTreeOleDropTarget.h"

#include "platform/ui/TreeView.h"
#include "platform/win/ClipboardFormat.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "views/DropNames.h"
#include "views/KIVTreeCtrl.h"

namespace views {
namespace {

constexpr auto kShellFiles = static_cast<com::CLIPFORMAT>(win::CF_HDROP);

} // namespace

com::DROPEFFECT CKIVTreeOleDropTarget::OnDragEnter(win::HWND, ui::COleDataObject&, com::DWORD, win::POINT)
{
    // Nothing is offered until the pointer first moves.
    return com::DROPEFFECT_NONE;
}

com::DROPEFFECT CKIVTreeOleDropTarget::OnDragOver(win::HWND, ui::COleDataObject& data, com::DWORD keyState,
    win::POINT point)
{
    const bool shellFiles = data.IsDataAvailable(kShellFiles);
    if (!shellFiles && !data.IsDataAvailable(static_cast<com::CLIPFORMAT>(tree_.privateFormat())))
        return com::DROPEFFECT_NONE;
    if (const ui::HTREEITEM item = tree_.HitTest(point)) {
        tree_.SelectDropTarget(item);
        tree_.Expand(item, ui::TVE_EXPAND);
        tree_.EnsureVisible(item);
        // Revealing the item above the top one scrolls the tree upwards step by step while the
        // pointer stays at the upper edge.
        if (item == tree_.GetFirstVisibleItem()) {
            if (const ui::HTREEITEM above = tree_.GetPrevVisibleItem(item))
                tree_.EnsureVisible(above);
        }
    }
    // Shell files are offered as a copy whatever the keys; phone entries move unless Ctrl is held.
    if (shellFiles)
        return com::DROPEFFECT_COPY;
    return (keyState & com::MK_CONTROL) ? com::DROPEFFECT_COPY : com::DROPEFFECT_MOVE;
}

void CKIVTreeOleDropTarget::OnDragLeave(win::HWND) { tree_.SelectDropTarget(nullptr); }

bool CKIVTreeOleDropTarget::OnDrop(win::HWND, ui::COleDataObject& data, com::DROPEFFECT effect, win::POINT point)
{
    const auto privateFormat = static_cast<com::CLIPFORMAT>(tree_.privateFormat());
    const bool shellFiles = data.IsDataAvailable(kShellFiles);
    if (!shellFiles && !data.IsDataAvailable(privateFormat))
        return false;
    const ui::HTREEITEM item = tree_.HitTest(point);
    // A drop on empty space counts as handled, but nothing is selected or posted.
    if (!item)
        return true;
    // OLE calls no OnDragLeave after a drop, so the highlight is cleared here.
    tree_.SelectDropTarget(nullptr);
    tree_.SelectItem(item);

    const win::HWND control = win::GetParent(tree_.hwnd());
    // The posted message carries this address and is read after OnDrop returns, so the names live
    // in the tree, not on the stack.
    DroppedNames& names = tree_.droppedNames();
    if (shellFiles) {
        readDroppedNames(data, kShellFiles, names);
        // The first parameter differs by message: here 1 means Ctrl was held, below 1 means a
        // move.
        win::PostMessageW(control, kTreeFilesDropped, controlKeyHeld() ? 1 : 0, reinterpret_cast<win::LPARAM>(&names));
    } else {
        readDroppedNames(data, privateFormat, names);
        win::PostMessageW(control, kPhoneEntriesDropped, effect == com::DROPEFFECT_MOVE ? 1 : 0,
            reinterpret_cast<win::LPARAM>(&names));
    }
    return true;
}

} // namespace views
