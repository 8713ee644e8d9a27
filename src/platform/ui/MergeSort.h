#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace ui {

namespace mergeSortDetail {

// Sorts [low, high) by binary insertion: each element goes behind every element it is not less than, so
// that equal elements keep their order. Asks no more than merging would: at most k log2 k for k elements.
template <class T, class Less>
void insertionSort(std::vector<T>& items, std::size_t low, std::size_t high, Less& less)
{
    for (std::size_t next = low + 1; next < high; ++next) {
        std::size_t first = low;
        std::size_t last = next;
        while (first < last) {
            const std::size_t middle = first + (last - first) / 2;
            if (less(items[next], items[middle]))
                last = middle;
            else
                first = middle + 1;
        }
        if (first < next) {
            T moving = std::move(items[next]);
            const auto begin = items.begin();
            std::move_backward(begin + static_cast<std::ptrdiff_t>(first), begin + static_cast<std::ptrdiff_t>(next),
                begin + static_cast<std::ptrdiff_t>(next + 1));
            items[first] = std::move(moving);
        }
    }
}

// Merges the neighbouring sorted runs of `width` elements of from[low, high) into to[low, high). Runs that
// already stand in order are only copied, after one comparison.
template <class T, class Less, class Touch>
void mergePass(const std::vector<T>& from, std::vector<T>& to, std::size_t low, std::size_t high,
    std::size_t width, Less& less, Touch& touch)
{
    // Each run is read in order, but what its elements refer to lies anywhere: announcing the elements a
    // few comparisons ahead lets those reads overlap.
    constexpr std::size_t ahead = 8;
    for (std::size_t start = low; start < high; start += 2 * width) {
        const std::size_t middle = std::min(start + width, high);
        const std::size_t end = std::min(start + 2 * width, high);
        std::size_t left = start;
        std::size_t right = middle;
        std::size_t out = start;
        if (right < end && less(from[right], from[right - 1])) {
            // Without a branch on the answer, which a sort cannot predict.
            while (left < middle && right < end) {
                if (left + ahead < middle)
                    touch(from[left + ahead]);
                if (right + ahead < end)
                    touch(from[right + ahead]);
                const bool takeRight = less(from[right], from[left]);
                to[out++] = from[takeRight ? right : left];
                right += takeRight ? 1 : 0;
                left += takeRight ? 0 : 1;
            }
        }
        while (left < middle)
            to[out++] = from[left++];
        while (right < end)
            to[out++] = from[right++];
    }
}

} // namespace mergeSortDetail

// A stable merge sort that asks `less` exactly once per comparison and never relies on its answers being
// consistent: whatever it answers, the result holds every element exactly once, and the number of
// comparisons is at most n log2 n. (The standard sorts make no such promise for a comparison that is not a
// strict weak ordering.) An exception from `less` leaves `items` as it was.
//
// It merges bottom-up, as a fixed tree of runs, but finishes each block of a few thousand elements before
// it merges the blocks: what the comparisons read for one block stays in the cache while they need it.
// Input that is already sorted costs about n comparisons. `touch` is told of elements shortly before they
// are compared (to fetch what they refer to); it must not change them.
template <class T, class Less, class Touch>
void mergeSort(std::vector<T>& items, Less less, Touch touch)
{
    using namespace mergeSortDetail;
    const std::size_t n = items.size();
    if (n < 2)
        return;
    constexpr std::size_t run = 8;
    constexpr std::size_t block = 4096;
    std::vector<T> from = items;
    std::vector<T> to(n);
    for (std::size_t low = 0; low < n; low += block) {
        const std::size_t high = std::min(low + block, n);
        for (std::size_t start = low; start < high; start += run)
            insertionSort(from, start, std::min(start + run, high), less);
        bool inTo = false;
        for (std::size_t width = run; width < high - low; width *= 2) {
            if (inTo)
                mergePass(to, from, low, high, width, less, touch);
            else
                mergePass(from, to, low, high, width, less, touch);
            inTo = !inTo;
        }
        if (inTo)
            std::copy(to.begin() + static_cast<std::ptrdiff_t>(low), to.begin() + static_cast<std::ptrdiff_t>(high),
                from.begin() + static_cast<std::ptrdiff_t>(low));
    }
    for (std::size_t width = block; width < n; width *= 2) {
        mergePass(from, to, 0, n, width, less, touch);
        std::swap(from, to);
    }
    items = std::move(from);
}

template <class T, class Less>
void mergeSort(std::vector<T>& items, Less less)
{
    mergeSort(items, less, [](const T&) {});
}

} // namespace ui
