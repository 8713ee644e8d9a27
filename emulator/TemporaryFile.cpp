/*
 * Owns a named file from its creation until it is either renamed to its final place or unlinked.
 * Writes come first, and moveTo ends them by closing the descriptor. An open file_ means the name
 * is still this object's to delete, which is why remove() tests it.
 */
#include "TemporaryFile.h"

#include "HostError.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace emulator {

TemporaryFile::TemporaryFile(std::shared_ptr<const HostFd> folder, std::string name, HostFd file)
    : folder_(std::move(folder)), name_(std::move(name)), file_(std::move(file))
{
}

TemporaryFile::~TemporaryFile()
{
    remove();
}

TemporaryFile& TemporaryFile::operator=(TemporaryFile&& other) noexcept
{
    if (this != &other) {
        // The old file must go before folder_ and name_ are overwritten, or its name would be lost
        // and the file left behind.
        remove();
        folder_ = std::move(other.folder_);
        name_ = std::move(other.name_);
        file_ = std::move(other.file_);
    }
    return *this;
}

void TemporaryFile::remove() noexcept
{
    if (file_ && folder_)
        ::unlinkat(folder_->get(), name_.c_str(), 0);
    file_ = HostFd();
}

FsError TemporaryFile::write(std::span<const std::uint8_t> bytes)
{
    if (!file_)
        return FsError::DeviceFailure;
    while (!bytes.empty()) {
        const ssize_t written = ::write(file_.get(), bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? fromHostError(errno) : FsError::DeviceFailure;
        // The host may take only part of the bytes; the rest goes round again.
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return FsError::None;
}

void TemporaryFile::reserve(std::uint64_t bytes) noexcept
{
    if (file_ && bytes > 0)
        (void)::fallocate(file_.get(), FALLOC_FL_KEEP_SIZE, 0, static_cast<::off_t>(bytes));
}

void TemporaryFile::releaseRoomPast(std::uint64_t length) noexcept
{
    // Cutting a file at its own length leaves its bytes as they are and frees the blocks after them.
    if (file_)
        (void)::ftruncate(file_.get(), static_cast<::off_t>(length));
}

FsError TemporaryFile::moveTo(const HostFd& directory, const std::string& leaf)
{
    if (!file_)
        return FsError::DeviceFailure;
    // A file whose last bytes the host could not keep must not replace a good one.
    const bool kept = ::close(file_.release()) == 0;
    if (kept && ::renameat(folder_->get(), name_.c_str(), directory.get(), leaf.c_str()) == 0)
        return FsError::None;
    // errno is read before unlinkat, which could overwrite it. The unlink is done here because the
    // released file_ makes remove() skip it.
    const FsError error = kept ? fromHostError(errno) : FsError::DeviceFailure;
    ::unlinkat(folder_->get(), name_.c_str(), 0);
    return error;
}

} // namespace emulator
