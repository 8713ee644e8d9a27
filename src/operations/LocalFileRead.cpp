#include "operations/LocalFileRead.h"

#include "System/Io/HostPath.h"
#include "System/ParallelSlices.h"

#include <cerrno>
#include <new>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace operations {
namespace {

// Reads the bytes from `begin` to `end` of the file to the same places in `into`; false when the file
// gave fewer.
bool readRange(int descriptor, unsigned char* into, std::size_t begin, std::size_t end)
{
    std::size_t done = begin;
    while (done < end) {
        const ::ssize_t got = ::pread(descriptor, into + done, end - done, static_cast<::off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace

LocalFileRead::LocalFileRead(const std::u16string& localFile)
{
    const std::optional<std::string> host = System::Io::hostPath(localFile);
    if (!host)
        return;
    descriptor_ = ::open(host->c_str(), O_RDONLY | O_CLOEXEC);
    struct stat status {};
    if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0 || !S_ISREG(status.st_mode)) {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = -1;
        return;
    }
    length_ = static_cast<std::uint64_t>(status.st_size);
}

LocalFileRead::~LocalFileRead()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

// A large file is read in slices at once, each straight into its own part of the block, which takes a
// fraction of the time one reader would.
bool LocalFileRead::readAll(unsigned char* into, std::uint64_t count) const
{
    constexpr std::size_t kSlice = std::size_t{8} << 20;
    constexpr unsigned kMostThreads = 4;
    const int descriptor = descriptor_;
    const auto size = static_cast<std::size_t>(count);
    try {
        return System::inParallelSlices(size, kSlice, 4096, kMostThreads,
                                        [descriptor, into](std::size_t begin, std::size_t end) {
                                            return readRange(descriptor, into, begin, end);
                                        });
    } catch (const std::bad_alloc&) {
        return readRange(descriptor, into, 0, size); // no room to share the work out
    }
}

} // namespace operations
