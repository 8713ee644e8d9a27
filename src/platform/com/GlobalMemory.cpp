#include "platform/com/GlobalMemory.h"

#include "platform/com/BlockStorage.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <unordered_map>

namespace com {

// The bytes of a block. The capacity grows geometrically, so that a stream written in small pieces costs
// linear time; a large block grows by moving its pages, not its bytes. New bytes are zero.
class BlockBytes {
public:
    std::byte* data() const noexcept { return storage_.data(); }
    std::size_t size() const noexcept { return size_; }

    // Keeps at least one byte, so that a locked block of size 0 still has an address.
    bool resize(std::size_t size)
    {
        if (size > capacity_ || !storage_.data()) {
            const std::size_t capacity = std::max({size, capacity_ * 2, std::size_t{1}});
            if (capacity < size)
                return false;
            if (size_ == 0) {
                // Nothing to keep: fresh zeroed memory, so a block that is filled at once is written once.
                if (!storage_.makeZeroed(capacity))
                    return false;
                capacity_ = capacity;
                size_ = size;
                return true;
            }
            if (!storage_.grow(capacity, size_))
                return false;
            capacity_ = capacity;
        }
        if (size > size_)
            std::memset(storage_.data() + size_, 0, size - size_);
        size_ = size;
        return true;
    }

private:
    BlockStorage storage_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

struct GlobalBlock {
    BlockBytes bytes;
    unsigned locks = 0;
};

namespace {

// The live blocks, so that a stale or foreign handle is refused instead of being followed.
class GlobalHeap {
public:
    static GlobalHeap& instance()
    {
        static GlobalHeap heap;
        return heap;
    }

    std::mutex mutex;
    std::unordered_map<GlobalBlock*, std::unique_ptr<GlobalBlock>> blocks;
    unsigned failuresPending = 0;
    unsigned successesFirst = 0; // before the pending failures

    GlobalBlock* find(HGLOBAL handle)
    {
        auto found = blocks.find(handle);
        return found == blocks.end() ? nullptr : found->second.get();
    }

    bool takeFailure()
    {
        if (failuresPending == 0)
            return false;
        if (successesFirst != 0) {
            --successesFirst;
            return false;
        }
        --failuresPending;
        return true;
    }
};

} // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T bytes)
{
    GlobalHeap& heap = GlobalHeap::instance();
    std::lock_guard lock(heap.mutex);
    if (heap.takeFailure())
        return nullptr;
    try {
        auto block = std::make_unique<GlobalBlock>();
        if (!block->bytes.resize(bytes))
            return nullptr;
        GlobalBlock* handle = block.get();
        heap.blocks.emplace(handle, std::move(block));
        return handle;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

HGLOBAL GlobalReAlloc(HGLOBAL handle, SIZE_T bytes, UINT)
{
    GlobalHeap& heap = GlobalHeap::instance();
    std::lock_guard lock(heap.mutex);
    GlobalBlock* block = heap.find(handle);
    if (!block || heap.takeFailure())
        return nullptr;
    if (block->locks > 0 && bytes > block->bytes.size())
        return nullptr;
    return block->bytes.resize(bytes) ? handle : nullptr;
}

void* GlobalLock(HGLOBAL handle)
{
    GlobalHeap& heap = GlobalHeap::instance();
    std::lock_guard lock(heap.mutex);
    GlobalBlock* block = heap.find(handle);
    if (!block)
        return nullptr;
    ++block->locks;
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL handle)
{
    GlobalHeap& heap = GlobalHeap::instance();
    std::lock_guard lock(heap.mutex);
    GlobalBlock* block = heap.find(handle);
    if (!block || block->locks == 0)
        return 0;
    return --block->locks > 0 ? 1 : 0;
}

SIZE_T GlobalSize(HGLOBAL handle)
{
    GlobalHeap& heap = GlobalHeap::instance();
    std::lock_guard lock(heap.mutex);
    GlobalBlock* block = heap.find(handle);
    return block ? block->bytes.size() : 0;
}

HGLOBAL GlobalFree(HGLOBAL handle)
{
    if (!handle)
        return nullptr;
    std::unique_ptr<GlobalBlock> freed; // destroyed after the lock is released
    GlobalHeap& heap = GlobalHeap::instance();
    std::lock_guard lock(heap.mutex);
    auto found = heap.blocks.find(handle);
    if (found == heap.blocks.end())
        return handle;
    freed = std::move(found->second);
    heap.blocks.erase(found);
    return nullptr;
}

void failNextGlobalAllocations(unsigned count, unsigned succeedingFirst)
{
    GlobalHeap& heap = GlobalHeap::instance();
    std::lock_guard lock(heap.mutex);
    heap.failuresPending = count;
    heap.successesFirst = count == 0 ? 0 : succeedingFirst;
}

} // namespace com
