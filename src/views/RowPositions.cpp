#include "views/RowPositions.h"

#include <optional>

namespace views {
namespace {

const CDirItem* recordOf(const ui::ListCtrl& list, int row)
{
    return reinterpret_cast<const CDirItem*>(list.GetItemData(row));
}

} // namespace

int RowPositions::rowOf(const ui::ListCtrl& list, const CDirItem& record)
{
    if (const int row = search(list, record); row >= 0)
        return row;
    renew(list);
    // The places are those of the rows now: a record without one is on none.
    if (!places_.contains(&record))
        return -1;
    if (const int row = search(list, record); row >= 0)
        return row;
    // On two rows (the list's writers see that it never is): the rows themselves say where first.
    for (int row = 0; row < list.GetItemCount(); ++row) {
        if (recordOf(list, row) == &record)
            return row;
    }
    return -1;
}

int RowPositions::search(const ui::ListCtrl& list, const CDirItem& record) const
{
    const auto wanted = places_.find(&record);
    if (wanted == places_.end())
        return -1;
    const auto placeOf = [&](int row) -> std::optional<std::uint64_t> {
        const auto found = places_.find(recordOf(list, row));
        return found == places_.end() ? std::nullopt : std::optional(found->second);
    };
    int low = 0;
    int high = list.GetItemCount();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        // Rows without a record, or with one added since, have no place: the next row that has one counts.
        int probe = middle;
        std::optional<std::uint64_t> place;
        while (probe < high && !(place = placeOf(probe)))
            ++probe;
        if (!place)
            high = middle;
        else if (*place < wanted->second)
            low = probe + 1;
        else if (*place > wanted->second)
            high = middle;
        else
            return recordOf(list, probe) == &record ? probe : -1;
    }
    return -1;
}

void RowPositions::renew(const ui::ListCtrl& list)
{
    places_.clear();
    const int count = list.GetItemCount();
    places_.reserve(static_cast<std::size_t>(count));
    for (int row = 0; row < count; ++row) {
        if (const CDirItem* record = recordOf(list, row))
            places_.try_emplace(record, next_++);
    }
}

} // namespace views
