/*
 * Turns tree entries into name, size and time records and sorts them in place by one key. The
 * records start in order of their UTF-16 code units, which gives later sorts the same starting
 * point each time.
 */
#include "bench/support/RecordSort.h"

#include "text/Utf8.h"

#include <algorithm>

namespace bench {
namespace {

// Folds the 26 ASCII capitals only, such as 'A' (65) to 'a' (97); other characters keep their
// code.
char16_t folded(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + (u'a' - u'A')) : c;
}

bool caseBlindLess(const std::u16string& left, const std::u16string& right)
{
    return std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(),
                                        [](char16_t a, char16_t b) { return folded(a) < folded(b); });
}

} // namespace

std::vector<SortRecord> sortRecords(const std::vector<TreeEntry>& entries)
{
    std::vector<SortRecord> records;
    records.reserve(entries.size());
    for (const TreeEntry& entry : entries) {
        const std::size_t slash = entry.path.rfind('/');
        records.push_back({Lang::Platform::fromUtf8(slash == std::string::npos ? entry.path : entry.path.substr(slash + 1)),
                           entry.size, entry.modified});
    }
    // Capitals come before small letters here: "Zed" precedes "abc", while the case-blind order
    // puts "abc" first.
    std::sort(records.begin(), records.end(), [](const SortRecord& a, const SortRecord& b) { return a.name < b.name; });
    return records;
}

// std::sort is not stable, so records with equal keys may end up in either order.
void sortBy(std::vector<SortRecord>& records, SortKey key)
{
    switch (key) {
    case SortKey::name:
        std::sort(records.begin(), records.end(),
                  [](const SortRecord& a, const SortRecord& b) { return caseBlindLess(a.name, b.name); });
        break;
    case SortKey::size:
        std::sort(records.begin(), records.end(), [](const SortRecord& a, const SortRecord& b) { return a.size < b.size; });
        break;
    case SortKey::modified:
        std::sort(records.begin(), records.end(),
                  [](const SortRecord& a, const SortRecord& b) { return a.modified < b.modified; });
        break;
    }
}

} // namespace bench
