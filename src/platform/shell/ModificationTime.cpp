/*
 * Reads a PC path's size and modification time from the host, and sets the latter, after mapping
 * the path to a host path.
 */
#include "platform/shell/ModificationTime.h"

#include "System/Io/HostPath.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

namespace shell {

namespace {

std::optional<struct ::stat> statusOf(const std::u16string& pcPath)
{
    const std::optional<std::string> host = System::Io::hostPath(pcPath);
    struct ::stat status {};
    // stat follows links, so a link reports its target, and a dangling one gives nothing.
    if (!host || ::stat(host->c_str(), &status) != 0)
        return std::nullopt;
    return status;
}

} // namespace

std::optional<std::int64_t> modificationTimeOf(const std::u16string& pcPath)
{
    const auto status = statusOf(pcPath);
    if (!status)
        return std::nullopt;
    // The nanoseconds are dropped, so a time read here and set on another file lands on the whole
    // second.
    return static_cast<std::int64_t>(status->st_mtim.tv_sec);
}

bool setModificationTimeOf(const std::u16string& pcPath, std::int64_t seconds)
{
    const std::optional<std::string> host = System::Io::hostPath(pcPath);
    if (!host)
        return false;
    // The access time is the copy's own; only the modification time is the source's.
    const ::timespec times[2] = {{0, UTIME_NOW}, {static_cast<std::time_t>(seconds), 0}};
    // With no flags a link is followed, so the target's time changes, matching what statusOf
    // reads.
    return ::utimensat(AT_FDCWD, host->c_str(), times, 0) == 0;
}

std::optional<std::uint64_t> fileSizeOf(const std::u16string& pcPath)
{
    const auto status = statusOf(pcPath);
    if (!status)
        return std::nullopt;
    return static_cast<std::uint64_t>(status->st_size);
}

} // namespace shell
