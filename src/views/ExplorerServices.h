#pragma once

#include "phone/ControlServices.h"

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

protected:
    ~ExplorerServices() = default;
};

} // namespace views
