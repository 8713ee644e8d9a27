/*
 * Orders two entry records for a list column chosen at run time, by passing the column number to
 * the matching compile-time comparison. Names and attribute texts both end in the same caseless
 * text comparison, which lowers one unit at a time and builds no strings.
 */
#include "views/EntryOrder.h"

#include "views/EntryFormat.h"
#include "views/KIVListCtrl.h"

#include <algorithm>
#include <cstdint>

namespace views {
namespace {

template <class T>
int threeWay(T a, T b)
{
    // Compared, not subtracted: with unsigned lengths, 3 - 5 would wrap to a huge positive number.
    return a < b ? -1 : a > b ? 1 : 0;
}

} // namespace

int compareCaseInsensitive(std::u16string_view a, std::u16string_view b)
{
    const std::size_t common = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < common; ++i) {
        if (a[i] == b[i])
            continue;
        if (const int order = threeWay(entryOrder::lowered(a[i]), entryOrder::lowered(b[i])))
            return order;
    }
    // No difference in the common part, so the shorter text goes first: "ab" against "ABC" gives
    // -1.
    return threeWay(a.size(), b.size());
}

int entryOrder::compareAttributes(const CDirItem& a, const CDirItem& b)
{
    // Orders by the letters shown, not the stored numbers: under equal masks, buffering 1 ("A")
    // goes before 0 ("P").
    return compareCaseInsensitive(attributeText(a.attributes), attributeText(b.attributes));
}

int compareEntries(const CDirItem& a, const CDirItem& b, int column)
{
    switch (column) {
    case listColumns::kName: return compareEntriesBy<listColumns::kName>(a, b);
    case listColumns::kSize: return compareEntriesBy<listColumns::kSize>(a, b);
    case listColumns::kType: return compareEntriesBy<listColumns::kType>(a, b);
    case listColumns::kModified: return compareEntriesBy<listColumns::kModified>(a, b);
    case listColumns::kAttributes: return compareEntriesBy<listColumns::kAttributes>(a, b);
    case listColumns::kMode: return compareEntriesBy<listColumns::kMode>(a, b);
    case listColumns::kLinks: return compareEntriesBy<listColumns::kLinks>(a, b);
    case listColumns::kAccessed: return compareEntriesBy<listColumns::kAccessed>(a, b);
    case listColumns::kStatusChange: return compareEntriesBy<listColumns::kStatusChange>(a, b);
    default: return 0;
    }
}

} // namespace views
