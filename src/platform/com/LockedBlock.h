#pragma once

#include "platform/com/GlobalMemory.h"

#include <cstddef>

namespace com {

// Keeps a global block locked while its bytes are in use; bytes() is null for an invalid handle.
class LockedBlock {
public:
    explicit LockedBlock(HGLOBAL block)
        : block_(block), bytes_(static_cast<std::byte*>(GlobalLock(block))), size_(bytes_ ? GlobalSize(block) : 0)
    {
    }
    ~LockedBlock()
    {
        if (bytes_)
            GlobalUnlock(block_);
    }
    LockedBlock(const LockedBlock&) = delete;
    LockedBlock& operator=(const LockedBlock&) = delete;

    std::byte* bytes() const noexcept { return bytes_; }
    std::size_t size() const noexcept { return size_; }

private:
    HGLOBAL block_;
    std::byte* bytes_;
    std::size_t size_;
};

} // namespace com
