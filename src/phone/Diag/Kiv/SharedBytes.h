#pragma once

#include "platform/com/Types.h"

#include <cstddef>
#include <memory>

namespace Diag::Kiv {

// A zero-filled byte array shared by reference count: copies share it, and the last owner frees it.
class SharedBytes {
public:
    SharedBytes() = default;
    explicit SharedBytes(std::size_t size) : bytes_(std::make_shared<com::BYTE[]>(size)), size_(size) {}

    com::BYTE* data() const noexcept { return bytes_.get(); }
    std::size_t size() const noexcept { return size_; }

private:
    std::shared_ptr<com::BYTE[]> bytes_;
    std::size_t size_ = 0;
};

} // namespace Diag::Kiv
