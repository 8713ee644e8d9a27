#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ui {

// A row's place in the list beside the key it sorts by.
struct KeyedRow {
    std::uint64_t key;
    std::size_t row;
};

// Sorts stably by key, smallest first: rows with equal keys keep their order. Linear in the rows: a radix
// sort a byte at a time, which passes over the bytes in which every key agrees.
void sortByKey(std::vector<KeyedRow>& rows);

} // namespace ui
