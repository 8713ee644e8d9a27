#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace ui {

// A stable bottom-up merge sort that asks `less` exactly once per comparison and never relies on its
// answers being consistent: whatever it answers, the result holds every element exactly once, and the
// number of comparisons is at most n log2 n. (The standard sorts make no such promise for a comparison
// that is not a strict weak ordering.) An exception from `less` leaves `items` as it was.
template <class T, class Less>
void mergeSort(std::vector<T>& items, Less less)
{
    const std::size_t n = items.size();
    if (n < 2)
        return;
    std::vector<T> from = items;
    std::vector<T> to(n);
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t low = 0; low < n; low += 2 * width) {
            const std::size_t middle = std::min(low + width, n);
            const std::size_t high = std::min(low + 2 * width, n);
            std::size_t left = low;
            std::size_t right = middle;
            std::size_t out = low;
            while (left < middle && right < high)
                to[out++] = less(from[right], from[left]) ? from[right++] : from[left++];
            while (left < middle)
                to[out++] = from[left++];
            while (right < high)
                to[out++] = from[right++];
        }
        std::swap(from, to);
    }
    items = std::move(from);
}

} // namespace ui
