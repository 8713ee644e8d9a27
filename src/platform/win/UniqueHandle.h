/*
 * Ties one kernel-object handle to one owner: reset is the single place that closes, and moves
 * pass the handle on through release, which leaves the source empty.
 */
#pragma once

#include "platform/win/Synchronization.h"

#include <utility>

namespace win {

// Owns a kernel-object handle and closes it when it goes.
class UniqueHandle {
public:
    UniqueHandle() noexcept = default;
    explicit UniqueHandle(HANDLE handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept
    {
        // The source is emptied first, so moving an object onto itself puts its handle back and
        // closes nothing.
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    HANDLE get() const noexcept { return handle_; }
    explicit operator bool() const noexcept { return handle_ != nullptr; }
    HANDLE release() noexcept { return std::exchange(handle_, nullptr); }
    void reset(HANDLE handle = nullptr) noexcept
    {
        if (HANDLE old = std::exchange(handle_, handle))
            CloseHandle(old);
    }

private:
    HANDLE handle_ = nullptr;
};

} // namespace win
