#pragma once

#include "bench/support/TreeLayout.h"

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

// What a row of the list needs for sorting, as a plain program would keep it.
struct SortRecord {
    std::u16string name;
    std::uint32_t size = 0;
    std::uint32_t modified = 0;
};

enum class SortKey { name, size, modified };

// The entries' names (after their last "/"), sizes and times, in the phone's order of listing (its
// case-sensitive order of names).
std::vector<SortRecord> sortRecords(const std::vector<TreeEntry>& entries);

// std::sort by the key: names without regard to case.
void sortBy(std::vector<SortRecord>& records, SortKey key);

} // namespace bench
