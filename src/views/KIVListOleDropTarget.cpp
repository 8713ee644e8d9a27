/*
 * Decides what a drag over the list may do and hands a finished drop to the parent window. During
 * the drag it keeps the number of the highlighted directory row, or -1, and clears that highlight
 * when the drag leaves or drops. A drop stores its names in the list and posts their address, so
 * the parent works on them after OnDrop has returned.
 */
#include "views/KIVListOleDropTarget.h"

#include "platform/win/ClipboardFormat.h"
#include "platform/win/Message.h"
#include "platform/win/Window.h"
#include "views/DirItem.h"
#include "views/DropNames.h"
#include "views/KIVListCtrl.h"

namespace views {

com::DROPEFFECT CKIVListOleDropTarget::OnDragEnter(win::HWND, ui::COleDataObject&, com::DWORD, win::POINT)
{
    highlighted_ = -1;
    return com::DROPEFFECT_COPY;
}

com::DROPEFFECT CKIVListOleDropTarget::OnDragOver(win::HWND, ui::COleDataObject& data, com::DWORD keyState,
    win::POINT point)
{
    const bool phoneEntries = data.IsDataAvailable(static_cast<com::CLIPFORMAT>(list_.privateFormat()));
    if (!phoneEntries && !data.IsDataAvailable(static_cast<com::CLIPFORMAT>(win::CF_HDROP)))
        return com::DROPEFFECT_NONE;

    const int row = list_.HitTest(point);
    const CDirItem* record = list_.recordAt(row);
    if (phoneEntries) {
        // Phone entries can land only on a directory row, while shell files are also accepted on
        // other rows and beside them.
        if (!record)
            return com::DROPEFFECT_NONE;
        scrollIntoView(row);
        if (record->type != kDirectory)
            return com::DROPEFFECT_NONE;
    }
    // Going from directory row 4 to file row 6 clears row 4 and leaves -1; staying on row 4
    // changes nothing, which avoids repainting on every move.
    if (row >= 0 && row != highlighted_) {
        removeHighlight();
        if (record && record->type == kDirectory) {
            list_.SetItemState(row, ui::LVIS_DROPHILITED, ui::LVIS_DROPHILITED);
            highlighted_ = row;
        }
        scrollIntoView(row);
    }
    // Entries already on the phone move by default and are copied with Ctrl.
    if (phoneEntries)
        return (keyState & com::MK_CONTROL) ? com::DROPEFFECT_COPY : com::DROPEFFECT_MOVE;
    return com::DROPEFFECT_COPY;
}

void CKIVListOleDropTarget::OnDragLeave(win::HWND) { removeHighlight(); }

bool CKIVListOleDropTarget::OnDrop(win::HWND, ui::COleDataObject& data, com::DROPEFFECT effect, win::POINT point)
{
    removeHighlight();
    const auto privateFormat = static_cast<com::CLIPFORMAT>(list_.privateFormat());
    // Shell files take precedence when the data offers both formats.
    const bool shellFiles = data.IsDataAvailable(static_cast<com::CLIPFORMAT>(win::CF_HDROP));
    if (!shellFiles && !data.IsDataAvailable(privateFormat))
        return false;

    const int row = list_.HitTest(point);
    bool onDirectory = false;
    if (row >= 0) {
        const CDirItem* record = list_.recordAt(row);
        if (!record)
            return true;
        if (record->type == kDirectory) {
            onDirectory = true;
            // Opening the directory makes it the tree's current one before the posted message is handled.
            list_.SetItemState(-1, 0, ui::LVIS_SELECTED);
            list_.SetItemState(row, ui::LVIS_SELECTED | ui::LVIS_FOCUSED, ui::LVIS_SELECTED | ui::LVIS_FOCUSED);
            list_.notifyControl(listCommands::kOpenEntry);
        }
    }

    const win::HWND control = win::GetParent(list_.hwnd());
    DroppedNames& names = list_.droppedNames();
    if (shellFiles) {
        readDroppedNames(data, static_cast<com::CLIPFORMAT>(win::CF_HDROP), names);
        // The names belong to the list, not to this call, so the posted address outlives it. The
        // first parameter is 1 while Ctrl is held; for phone entries it is 1 for a move.
        win::PostMessageW(control, kListFilesDropped, controlKeyHeld() ? 1 : 0, reinterpret_cast<win::LPARAM>(&names));
    } else if (onDirectory) {
        readDroppedNames(data, privateFormat, names);
        win::PostMessageW(control, kPhoneEntriesDropped, effect == com::DROPEFFECT_MOVE ? 1 : 0,
            reinterpret_cast<win::LPARAM>(&names));
    }
    return true;
}

void CKIVListOleDropTarget::removeHighlight()
{
    if (highlighted_ >= 0)
        list_.SetItemState(highlighted_, 0, ui::LVIS_DROPHILITED);
    highlighted_ = -1;
}

void CKIVListOleDropTarget::scrollIntoView(int row)
{
    // FALSE asks for the whole row, not just a part of it.
    list_.EnsureVisible(row, win::FALSE);
    // Showing the row above lets a drag at the upper edge keep scrolling: over top row 12, row 11
    // comes into view. Row 0 has none above it.
    if (row == list_.GetTopIndex() && row != 0)
        list_.EnsureVisible(row - 1, win::FALSE);
}

} // namespace views
