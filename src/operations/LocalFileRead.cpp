#include "operations/LocalFileRead.h"

#include "System/Io/HostPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace operations {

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

bool LocalFileRead::readAll(unsigned char* into, std::uint64_t count) const
{
    std::uint64_t done = 0;
    while (done < count) {
        const ::ssize_t got = ::pread(descriptor_, into + done, static_cast<std::size_t>(count - done),
            static_cast<::off_t>(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += static_cast<std::uint64_t>(got);
    }
    return true;
}

} // namespace operations
