#pragma once

#include <algorithm>
#include <cstddef>
#include <system_error>
#include <thread>
#include <vector>

namespace System {

// Runs work(begin, end) over [0, size) cut into slices of at least `smallest` units, as many as the
// processors allow up to `most`, the first on the calling thread and each other on a thread of its own,
// and returns once all are done: true when every slice's work returned true. Slice bounds are multiples
// of `alignment`. Where a thread cannot be started, its slice runs on the calling thread. The work must
// not throw.
//
// For work on large memory that the system makes or takes back page by page (a whole file read into a
// block), which goes about as many times faster as there are threads.
template <class Work>
bool inParallelSlices(std::size_t size, std::size_t smallest, std::size_t alignment, unsigned most, Work work)
{
    const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t bySize = std::max<std::size_t>(1, size / std::max<std::size_t>(smallest, 1));
    const std::size_t count = std::min<std::size_t>({bySize, processors, std::max(most, 1u)});
    std::size_t slice = (size + count - 1) / count;
    slice = (slice + alignment - 1) / alignment * alignment;

    std::vector<char> done(count, 0); // not vector<bool>: each thread writes its own element
    std::vector<std::jthread> threads;
    threads.reserve(count);
    std::vector<std::size_t> leftOver;
    for (std::size_t i = 1; i < count; ++i) {
        const std::size_t begin = std::min(size, i * slice);
        const std::size_t end = std::min(size, begin + slice);
        try {
            threads.emplace_back([&work, &done, i, begin, end] { done[i] = work(begin, end) ? 1 : 0; });
        } catch (const std::system_error&) {
            leftOver.push_back(i);
        }
    }
    done[0] = work(std::size_t{0}, std::min(size, slice)) ? 1 : 0;
    for (const std::size_t i : leftOver) {
        const std::size_t begin = std::min(size, i * slice);
        done[i] = work(begin, std::min(size, begin + slice)) ? 1 : 0;
    }
    threads.clear(); // joins them
    return std::all_of(done.begin(), done.end(), [](char ok) { return ok != 0; });
}

} // namespace System
