#include "HostDirectory.h"

#include "HostError.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace emulator {

namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};

} // namespace

FsError listHostDirectory(const HostFd& directory, std::vector<std::string>& names)
{
    names.clear();
    // The stream takes over a descriptor of its own, so the caller's stays open.
    HostFd own = HostFd::openAt(directory, ".", O_RDONLY | O_DIRECTORY);
    if (!own)
        return fromHostError(errno);
    std::unique_ptr<DIR, DirectoryCloser> stream(::fdopendir(own.get()));
    if (!stream)
        return fromHostError(errno);
    (void)own.release();
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(stream.get());
        if (entry == nullptr)
            break;
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.emplace_back(entry->d_name);
    }
    if (errno != 0)
        return fromHostError(errno);
    std::sort(names.begin(), names.end());
    return FsError::None;
}

FsError removeHostTree(const HostFd& parent, const std::string& name)
{
    HostFd directory = HostFd::openAt(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (directory) {
        std::vector<std::string> names;
        if (const FsError error = listHostDirectory(directory, names); error != FsError::None)
            return error;
        for (const std::string& child : names)
            if (const FsError error = removeHostTree(directory, child); error != FsError::None)
                return error;
        return ::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR) == 0 ? FsError::None : fromHostError(errno);
    }
    if (errno != ENOTDIR && errno != ELOOP)
        return fromHostError(errno);
    return ::unlinkat(parent.get(), name.c_str(), 0) == 0 ? FsError::None : fromHostError(errno);
}

} // namespace emulator
