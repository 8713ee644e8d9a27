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

// A key function for the list's sort, with what its equal keys mean.
struct RowSortKey {
    ui::PFNLVSORTKEY function;
    ui::KeyTies ties;
};

// The keys that order rows exactly as rowComparison(column) does: whole for the columns that sort by a
// number, the first part of the order by name; none (nullptr) for the attributes.
RowSortKey rowSortKey(int column);

} // namespace views
