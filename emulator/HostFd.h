#pragma once

#include <string>
#include <sys/types.h>

namespace emulator {

// An open descriptor of the host, closed when it goes.
class HostFd {
public:
    HostFd() = default;
    explicit HostFd(int descriptor) noexcept : descriptor_(descriptor) {}
    ~HostFd();
    HostFd(HostFd&& other) noexcept;
    HostFd& operator=(HostFd&& other) noexcept;
    HostFd(const HostFd&) = delete;
    HostFd& operator=(const HostFd&) = delete;

    // openat() relative to `directory`, never inherited by a child process; errno tells why it failed.
    static HostFd openAt(const HostFd& directory, const std::string& name, int flags, mode_t mode = 0);

    int get() const noexcept { return descriptor_; }
    // Gives the descriptor up without closing it.
    int release() noexcept;
    explicit operator bool() const noexcept { return descriptor_ >= 0; }

private:
    int descriptor_ = -1;
};

} // namespace emulator
