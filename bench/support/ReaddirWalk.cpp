/*
 * Counts the entries below a folder depth first, with a stack of open directories instead of
 * recursion. The top of the stack is read one entry at a time; a subdirectory is pushed as soon as
 * it is met, and its parent resumes where it stopped once the child is popped.
 */
#include "bench/support/ReaddirWalk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace bench {
namespace {

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};
using Directory = std::unique_ptr<DIR, DirectoryCloser>;

Directory openBelow(int parent, const char* name)
{
    // O_NOFOLLOW makes a symbolic link fail to open, the starting folder included.
    const int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        throw std::runtime_error(std::string("cannot open folder ") + name + ": " + std::strerror(errno));
    DIR* directory = ::fdopendir(fd);
    // On success the stream owns the descriptor and closedir closes both; on failure it is still
    // ours to close.
    if (!directory) {
        ::close(fd);
        throw std::runtime_error(std::string("cannot read folder ") + name);
    }
    return Directory(directory);
}

} // namespace

std::size_t walkFolder(const std::filesystem::path& folder)
{
    std::size_t entries = 0;
    std::vector<Directory> open;
    open.push_back(openBelow(AT_FDCWD, folder.c_str()));
    while (!open.empty()) {
        DIR* directory = open.back().get();
        const dirent* entry = ::readdir(directory);
        if (!entry) {
            // Popping closes the directory through its deleter.
            open.pop_back();
            continue;
        }
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        ++entries;
        // A link is judged as itself, so a link to a directory is counted but not entered.
        struct stat status{};
        if (::fstatat(::dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
            throw std::runtime_error(std::string("cannot stat ") + entry->d_name);
        if (S_ISDIR(status.st_mode))
            open.push_back(openBelow(::dirfd(directory), entry->d_name));
    }
    return entries;
}

} // namespace bench
