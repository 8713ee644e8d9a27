#pragma once

#include "platform/ui/ListCtrl.h"

#include <cstdint>
#include <unordered_map>

namespace views {

class CDirItem;

// Finds the row of a list that carries a record without walking the rows. Each record keeps the place
// its row had at the last full pass; deleting rows keeps those places in row order, so a binary search
// over them finds any row until a sort or an insertion in the middle, and one pass then renews them.
// Every answer is checked against the row itself: a stale place costs time, never a wrong row.
class RowPositions {
public:
    // The row that carries `record`, or -1. (A record is on one row at most: the list's writers see to it.)
    int rowOf(const ui::ListCtrl& list, const CDirItem& record);

    // `record`'s row was just added after all the others.
    void appended(const CDirItem& record) { places_[&record] = next_++; }

private:
    int search(const ui::ListCtrl& list, const CDirItem& record) const;
    void renew(const ui::ListCtrl& list);

    std::unordered_map<const CDirItem*, std::uint64_t> places_;
    std::uint64_t next_ = 0;
};

} // namespace views
