#pragma once

#include <cstddef>

namespace com {

// The bytes under a global memory block. A small block lives on the heap. A large one (a whole file on
// its way to the phone) is a mapping of its own, whose pages are made when it is made and given back when
// it goes by a few threads at once: done page by page on one thread, that was most of such a copy's time.
class BlockStorage {
public:
    BlockStorage() = default;
    ~BlockStorage();
    BlockStorage(const BlockStorage&) = delete;
    BlockStorage& operator=(const BlockStorage&) = delete;

    std::byte* data() const noexcept { return bytes_; }

    // Replaces the bytes with `capacity` zero bytes. False when memory ran out; nothing changes then.
    bool makeZeroed(std::size_t capacity);
    // Makes room for `capacity` bytes, keeping the first `keep` (no more than the current capacity); the
    // bytes after them are unspecified. False when memory ran out; nothing changes then.
    bool grow(std::size_t capacity, std::size_t keep);

private:
    void release() noexcept;

    std::byte* bytes_ = nullptr;
    std::size_t capacity_ = 0;
    bool mapped_ = false;
};

} // namespace com
