/*
 * Owns a host descriptor: a move or release leaves -1 behind, so the old holder no longer closes
 * it.
 */
#include "HostFd.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace emulator {

HostFd::~HostFd()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

HostFd::HostFd(HostFd&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

HostFd& HostFd::operator=(HostFd&& other) noexcept
{
    // Without this check, moving an object onto itself would close the descriptor it should keep.
    if (this != &other) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

int HostFd::release() noexcept
{
    return std::exchange(descriptor_, -1);
}

HostFd HostFd::openAt(const HostFd& directory, const std::string& name, int flags, mode_t mode)
{
    int descriptor = -1;
    // A signal can interrupt the open, which is then repeated.
    do
        descriptor = ::openat(directory.get(), name.c_str(), flags | O_CLOEXEC, mode);
    while (descriptor < 0 && errno == EINTR);
    return HostFd(descriptor);
}

} // namespace emulator
