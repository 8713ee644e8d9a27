#include "platform/com/BlockStorage.h"

#include "System/ParallelSlices.h"

#include <cstdlib>
#include <cstring>

#include <sys/mman.h>
#include <unistd.h>

namespace com {
namespace {

// From this size a block is a mapping of its own and its pages are handled in slices of this size.
constexpr std::size_t kLarge = std::size_t{8} << 20;
// More threads than this gain little: they wait for the same locks of the system's memory.
constexpr unsigned kMostThreads = 4;

std::size_t pageSize()
{
    const long size = ::sysconf(_SC_PAGESIZE);
    return size > 0 ? static_cast<std::size_t>(size) : 4096;
}

// The advice for every page of a large range, in slices at once; in one call where threads cannot be had.
void adviseEveryPage(std::byte* bytes, std::size_t size, int advice) noexcept
{
    try {
        (void)System::inParallelSlices(size, kLarge, pageSize(), kMostThreads,
                                       [bytes, advice](std::size_t begin, std::size_t end) {
                                           (void)::madvise(bytes + begin, end - begin, advice);
                                           return true;
                                       });
    } catch (...) {
        (void)::madvise(bytes, size, advice);
    }
}

// Not large pages: asking for them can stall for as long as the system takes to find them. Only a
// speed-up; where the system cannot populate, the first touch of each page makes it.
void makePages([[maybe_unused]] std::byte* bytes, [[maybe_unused]] std::size_t size) noexcept
{
#ifdef MADV_POPULATE_WRITE
    adviseEveryPage(bytes, size, MADV_POPULATE_WRITE);
#endif
}

std::byte* mapped(std::size_t capacity)
{
    void* bytes = ::mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return bytes == MAP_FAILED ? nullptr : static_cast<std::byte*>(bytes);
}

} // namespace

BlockStorage::~BlockStorage() { release(); }

bool BlockStorage::makeZeroed(std::size_t capacity)
{
    if (capacity < kLarge) {
        void* fresh = std::calloc(capacity, 1);
        if (!fresh)
            return false;
        release();
        bytes_ = static_cast<std::byte*>(fresh);
        mapped_ = false;
    } else {
        std::byte* fresh = mapped(capacity);
        if (!fresh)
            return false;
        // A block made at its full size is filled at once: its pages are made now, in one go.
        makePages(fresh, capacity);
        release();
        bytes_ = fresh;
        mapped_ = true;
    }
    capacity_ = capacity;
    return true;
}

bool BlockStorage::grow(std::size_t capacity, std::size_t keep)
{
    if (mapped_) {
        // The kernel moves the pages rather than the bytes.
        void* grown = ::mremap(bytes_, capacity_, capacity, MREMAP_MAYMOVE);
        if (grown == MAP_FAILED)
            return false;
        bytes_ = static_cast<std::byte*>(grown);
    } else if (capacity < kLarge) {
        void* grown = std::realloc(bytes_, capacity);
        if (!grown)
            return false;
        bytes_ = static_cast<std::byte*>(grown);
    } else {
        std::byte* grown = mapped(capacity);
        if (!grown)
            return false;
        if (keep > 0)
            std::memcpy(grown, bytes_, keep);
        std::free(bytes_);
        bytes_ = grown;
        mapped_ = true;
    }
    capacity_ = capacity;
    return true;
}

void BlockStorage::release() noexcept
{
    if (!mapped_) {
        std::free(bytes_);
    } else {
        // The pages go back in slices at once; the mapping, then empty, goes in one call.
        adviseEveryPage(bytes_, capacity_, MADV_DONTNEED);
        (void)::munmap(bytes_, capacity_);
    }
    bytes_ = nullptr;
    capacity_ = 0;
    mapped_ = false;
}

} // namespace com
