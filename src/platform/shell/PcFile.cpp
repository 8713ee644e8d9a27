#include "platform/shell/PcFile.h"

#include "System/Io/HostPath.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace shell {

PcFile::~PcFile()
{
    close();
}

PcFile::PcFile(PcFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

PcFile& PcFile::operator=(PcFile&& other) noexcept
{
    if (this != &other) {
        close();
        descriptor_ = std::exchange(other.descriptor_, -1);
    }
    return *this;
}

PcFile PcFile::openForReading(const std::u16string& pcPath)
{
    const std::optional<std::string> host = System::Io::hostPath(pcPath);
    if (!host)
        return {};
    PcFile file(::open(host->c_str(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (file.isOpen() && (::fstat(file.descriptor_, &status) != 0 || S_ISDIR(status.st_mode)))
        file.close();
    return file;
}

PcFile PcFile::createNew(const std::string& hostPath, mode_t permissions)
{
    // O_EXCL alone already refuses a link at the path; O_NOFOLLOW says so where it is read.
    return PcFile(::open(hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, permissions));
}

bool PcFile::write(const void* bytes, std::size_t count)
{
    if (!isOpen())
        return false;
    const auto* next = static_cast<const unsigned char*>(bytes);
    while (count > 0) {
        const ssize_t written = ::write(descriptor_, next, count);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        next += written;
        count -= static_cast<std::size_t>(written);
    }
    return true;
}

bool PcFile::close()
{
    if (!isOpen())
        return false;
    // The descriptor is gone whatever close answers; a failure means the bytes may not have been kept.
    return ::close(std::exchange(descriptor_, -1)) == 0;
}

} // namespace shell
