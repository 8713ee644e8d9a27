/*
 * Lists host directories and deletes host trees through open descriptors, so each step is relative
 * to a directory already held. Removal takes the children from the listing and goes depth first,
 * since a directory must be empty before it can be unlinked.
 */
#include "HostDirectory.h"

#include "HostError.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace emulator {

FsError listHostDirectory(const HostFd& directory, std::vector<HostDirectoryEntry>& entries)
{
    entries.clear();
    // Read from the caller's own descriptor, from its beginning: a directory costs no second descriptor.
    if (::lseek(directory.get(), 0, SEEK_SET) != 0)
        return fromHostError(errno);
    alignas(dirent64) char buffer[32768];
    for (;;) {
        const ssize_t got = ::getdents64(directory.get(), buffer, sizeof buffer);
        if (got < 0)
            return fromHostError(errno);
        if (got == 0)
            break;
        // Records vary in length, so d_reclen leads from one to the next within the bytes
        // received.
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + at);
            at += entry->d_reclen;
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                entries.push_back({entry->d_name, entry->d_type});
        }
    }
    std::sort(entries.begin(), entries.end(),
              [](const HostDirectoryEntry& left, const HostDirectoryEntry& right) { return left.name < right.name; });
    return FsError::None;
}

FsError removeHostTree(const HostFd& parent, const std::string& name)
{
    HostFd directory = HostFd::openAt(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (directory) {
        std::vector<HostDirectoryEntry> entries;
        // The whole listing is read before any child goes, so removals cannot disturb the reading.
        if (const FsError error = listHostDirectory(directory, entries); error != FsError::None)
            return error;
        // The first failure stops the removal; children already removed stay removed.
        for (const HostDirectoryEntry& child : entries)
            if (const FsError error = removeHostTree(directory, child.name); error != FsError::None)
                return error;
        return ::unlinkat(parent.get(), name.c_str(), AT_REMOVEDIR) == 0 ? FsError::None : fromHostError(errno);
    }
    // A plain file or a link fails the directory open with one of these two errors, and the entry
    // itself is then unlinked.
    if (errno != ENOTDIR && errno != ELOOP)
        return fromHostError(errno);
    return ::unlinkat(parent.get(), name.c_str(), 0) == 0 ? FsError::None : fromHostError(errno);
}

} // namespace emulator
