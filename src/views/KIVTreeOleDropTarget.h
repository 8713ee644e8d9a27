#pragma once

#include "platform/ui/OleDropTarget.h"

namespace views {

class CKIVTreeCtrl;

// The directory tree as a drop target: the node under the pointer carries the tree's drop highlight and
// opens; a drop selects it, collects the names into the tree and posts the control a message
// (DropMessages.h). No state of its own: the tree's drop-highlight item serves.
class CKIVTreeOleDropTarget : public ui::COleDropTarget {
public:
    explicit CKIVTreeOleDropTarget(CKIVTreeCtrl& tree) : tree_(tree) {}

    com::DROPEFFECT OnDragEnter(win::HWND window, ui::COleDataObject& data, com::DWORD keyState,
        win::POINT point) override;
    com::DROPEFFECT OnDragOver(win::HWND window, ui::COleDataObject& data, com::DWORD keyState,
        win::POINT point) override;
    void OnDragLeave(win::HWND window) override;
    bool OnDrop(win::HWND window, ui::COleDataObject& data, com::DROPEFFECT effect, win::POINT point) override;

private:
    CKIVTreeCtrl& tree_;
};

} // namespace views
