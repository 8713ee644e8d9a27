#include "platform/shell/ModificationTime.h"

#include "System/Io/HostPath.h"

#include <sys/stat.h>

namespace shell {

namespace {

std::optional<struct ::stat> statusOf(const std::u16string& pcPath)
{
    const std::optional<std::string> host = System::Io::hostPath(pcPath);
    struct ::stat status {};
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
    return static_cast<std::int64_t>(status->st_mtim.tv_sec);
}

std::optional<std::uint64_t> fileSizeOf(const std::u16string& pcPath)
{
    const auto status = statusOf(pcPath);
    if (!status)
        return std::nullopt;
    return static_cast<std::uint64_t>(status->st_size);
}

} // namespace shell
