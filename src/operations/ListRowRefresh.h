#pragma once

#include "views/DirItem.h"

namespace views {
class CKIVListCtrl;
}

namespace operations {

// Rewrites a file, item file or link row's texts from its record, the columns the list fills for the
// record's type: a link shows all its numbers and times; a file on an extended file system its modified
// time in the date column and the extended columns, elsewhere time A as its date.
void RefreshRow(views::CKIVListCtrl& list, int row, const views::CDirItem& record, bool extended);

} // namespace operations
