#pragma once

#include "platform/ui/OleDropTarget.h"

namespace views {

class CKIVListCtrl;

// The file list as a drop target. It only collects the dropped names into the list and posts the
// control a message (DropMessages.h); the control does the phone work after the drag-and-drop loop.
// Shell drops land anywhere; phone entries only on directory rows, which carry the drop highlight.
class CKIVListOleDropTarget : public ui::COleDropTarget {
public:
    explicit CKIVListOleDropTarget(CKIVListCtrl& list) : list_(list) {}

    com::DROPEFFECT OnDragEnter(win::HWND window, ui::COleDataObject& data, com::DWORD keyState,
        win::POINT point) override;
    com::DROPEFFECT OnDragOver(win::HWND window, ui::COleDataObject& data, com::DWORD keyState,
        win::POINT point) override;
    void OnDragLeave(win::HWND window) override;
    bool OnDrop(win::HWND window, ui::COleDataObject& data, com::DROPEFFECT effect, win::POINT point) override;

    // The row with the drop highlight, or -1.
    int highlightedRow() const noexcept { return highlighted_; }

private:
    void removeHighlight();
    // Brings the row into view, and the row above it when it is the top one.
    void scrollIntoView(int row);

    CKIVListCtrl& list_;
    int highlighted_ = -1;
};

} // namespace views
