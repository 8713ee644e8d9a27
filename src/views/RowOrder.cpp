/*
 * Supplies the list's sort with a comparison and, where possible, a numeric key for each column.
 * Both are templates instantiated per column and gathered into tables at compile time, which the
 * two public functions index. Item data is read as a record and the sort parameter as a SortOrder,
 * which must outlive the sort.
 */
#include "views/RowOrder.h"

#include "views/EntryOrder.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace views {
namespace {

const CDirItem* recordOf(win::LPARAM data) { return reinterpret_cast<const CDirItem*>(data); }

const SortOrder& orderOf(win::LPARAM sortParam) { return *reinterpret_cast<const SortOrder*>(sortParam); }

// One function per column, so that the list's sort calls straight into the column's comparison.
template <int column>
int compareRows(win::LPARAM first, win::LPARAM second, win::LPARAM sortParam)
{
    const CDirItem* a = recordOf(first);
    const CDirItem* b = recordOf(second);
    // Decided before the direction is applied, so a missing record sorts last either way: with
    // only the first missing the result is 1, with only the second -1, with both 0.
    if (!a || !b)
        return (a ? -1 : 0) + (b ? 1 : 0);
    const int result = compareEntriesBy<column>(*a, *b);
    return orderOf(sortParam).ascending ? result : -result;
}

// A record's key in 63 bits, reversed when descending (which keeps its ties); rows without a record go
// above every such key.
template <std::uint64_t (*recordKey)(const CDirItem&)>
std::uint64_t rowKey(win::LPARAM data, win::LPARAM sortParam)
{
    constexpr std::uint64_t largestKey = (std::uint64_t{1} << 63) - 1;
    const CDirItem* record = recordOf(data);
    if (!record)
        return largestKey + 1;
    // The key must not exceed largestKey, or the descending subtraction would wrap. Descending,
    // keys 3 and 5 become largestKey - 3 and largestKey - 5, so 5 comes first.
    const std::uint64_t key = recordKey(*record);
    return orderOf(sortParam).ascending ? key : largestKey - key;
}

template <int column>
std::uint64_t numberKey(const CDirItem& record)
{
    return entryKeyBy<column>(record);
}

template <int column>
constexpr RowSortKey keyFunction()
{
    // A numeric key settles the order by itself. A name key covers just the start of the name, so
    // equal keys still need the comparison. Other columns get no key.
    if constexpr (kOrderedByNumber<column>)
        return {&rowKey<&numberKey<column>>, ui::KeyTies::equalRows};
    else if constexpr (column == 0)
        return {&rowKey<&entryNamePrefixKey>, ui::KeyTies::askTheCallback};
    else
        return {nullptr, ui::KeyTies::equalRows};
}

template <std::size_t... columns>
constexpr std::array<ui::PFNLVCOMPARE, sizeof...(columns)> comparisons(std::index_sequence<columns...>)
{
    return {&compareRows<static_cast<int>(columns)>...};
}

template <std::size_t... columns>
constexpr std::array<RowSortKey, sizeof...(columns)> keyFunctions(std::index_sequence<columns...>)
{
    return {keyFunction<static_cast<int>(columns)>()...};
}

// Both tables are built from this count, so a new column needs it raised and a compareEntriesBy
// for its number.
constexpr std::size_t kColumns = 9;
constexpr auto kComparisons = comparisons(std::make_index_sequence<kColumns>());
constexpr auto kKeyFunctions = keyFunctions(std::make_index_sequence<kColumns>());

// The sign is tested before the cast, which would turn -1 into a huge index.
bool knownColumn(int column) { return column >= 0 && static_cast<std::size_t>(column) < kColumns; }

} // namespace

ui::PFNLVCOMPARE rowComparison(int column)
{
    return knownColumn(column) ? kComparisons[static_cast<std::size_t>(column)] : nullptr;
}

RowSortKey rowSortKey(int column)
{
    return knownColumn(column) ? kKeyFunctions[static_cast<std::size_t>(column)] : RowSortKey{nullptr, ui::KeyTies::equalRows};
}

} // namespace views
