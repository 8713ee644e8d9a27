#include "HostFileContent.h"

#include "HostError.h"
#include "PhonePath.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace emulator {

namespace {

// The open host file: a later write through the phone replaces the file by a rename, so what was
// opened stays as it was for its readers.
class HostOpenedFile : public OpenedFile {
public:
    HostOpenedFile(HostFd file, std::uint64_t size) : file_(std::move(file)), size_(size) {}

    std::uint64_t size() const override { return size_; }

    FsError readAt(std::uint64_t offset, std::span<std::uint8_t> buffer, std::size_t& read) const override
    {
        read = 0;
        while (read < buffer.size()) {
            const ssize_t got = ::pread(file_.get(), buffer.data() + read, buffer.size() - read,
                                        static_cast<off_t>(offset + read));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return fromHostError(errno);
            if (got == 0)
                break;
            read += static_cast<std::size_t>(got);
        }
        return FsError::None;
    }

private:
    HostFd file_;
    std::uint64_t size_;
};

} // namespace

HostFileContent::HostFileContent(std::shared_ptr<const HostTree> tree, std::u16string path, std::uint32_t size)
    : tree_(std::move(tree)), path_(std::move(path)), size_(size)
{
}

FsError HostFileContent::open(std::shared_ptr<const OpenedFile>& file) const
{
    NameList names;
    if (const FsError error = PhonePath::split(path_, names); error != FsError::None)
        return error;
    HostFd directory;
    std::string leaf;
    if (const FsError error = tree_->openParent(names, directory, leaf); error != FsError::None)
        return error;
    HostFd opened = HostFd::openAt(directory, leaf, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (!opened)
        return errno == ELOOP ? FsError::AccessDenied : fromHostError(errno); // never read through a link
    struct stat status {};
    if (::fstat(opened.get(), &status) != 0)
        return fromHostError(errno);
    // Whatever took the file's place behind the phone's back must still be a file the phone can hold.
    if (!S_ISREG(status.st_mode) || static_cast<std::uint64_t>(status.st_size) > kMaxFileSize)
        return FsError::DeviceFailure;
    file = std::make_shared<HostOpenedFile>(std::move(opened), static_cast<std::uint64_t>(status.st_size));
    return FsError::None;
}

} // namespace emulator
