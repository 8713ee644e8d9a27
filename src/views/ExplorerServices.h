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

    // Asked when the person presses on the tree (`item` is the one under the pointer, or null): true when
    // a command is running and the control takes the choice for later (the tree's selection and focus then
    // stay as they are); false to handle the press now.
    virtual bool deferTreeSelection(ui::HTREEITEM item)
    {
        (void)item;
        return false;
    }

protected:
    ~ExplorerServices() = default;
};

} // namespace views
