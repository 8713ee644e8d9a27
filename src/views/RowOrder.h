#pragma once

#include "platform/ui/ListView.h"

namespace views {

// What the file list's sort callbacks read through their sort parameter.
struct SortOrder {
    int column;
    bool ascending;
};

// The list's sort callback for a column (0 to 8), asked with two rows' records and a SortOrder: the
// column's order of entries, reversed when descending; rows without a record go last either way.
ui::PFNLVCOMPARE rowComparison(int column);

// The key function that orders rows exactly as rowComparison(column) does, for the columns that sort by
// a number; nullptr for the others.
ui::PFNLVSORTKEY rowSortKey(int column);

} // namespace views
