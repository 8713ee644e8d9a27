#pragma once

#include "phone/ControlServices.h"
#include "platform/ui/TreeView.h"

namespace views {

class CKIVListCtrl;
class CKIVTreeCtrl;
class DirectoryRecords;

// What the views need of the control that holds them, beyond the phone services: the directory records
// it owns and its two views.
class ExplorerServices : public phone::ControlServices {
public:
    virtual DirectoryRecords& records() = 0;
    virtual CKIVTreeCtrl& tree() = 0;
    virtual CKIVListCtrl& list() = 0;

    // Asked when the person picks a tree item: true when the control takes the choice for later because a
    // command is running (the tree's selection then stays as it is); false to select it now.
    virtual bool deferTreeSelection(ui::HTREEITEM item)
    {
        (void)item;
        return false;
    }

protected:
    ~ExplorerServices() = default;
};

} // namespace views
