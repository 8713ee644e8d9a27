#include "platform/shell/ReplacementFile.h"

#include "System/Io/HostPath.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace shell {
namespace {

constexpr mode_t kOwnerOnly = 0600;

// A name of the same folder that no other replacement of this or another process uses.
std::string replacementName(const std::filesystem::path& destination, unsigned attempt)
{
    static std::atomic<unsigned> counter{0};
    const std::string unique = std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" + std::to_string(attempt);
    return (destination.parent_path() / (".kivcopy-" + unique)).string();
}

// Gives `from` the name `to` only while nothing has that name: never over a file, a folder or a link.
bool renameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without that rename: a second name, which link() refuses to put over anything, and
    // then the first goes.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    ::unlink(from.c_str());
    return true;
}

} // namespace

ReplacementFile::ReplacementFile(const std::u16string& pcPath, Placement placement) : placement_(placement)
{
    const std::optional<std::string> host = System::Io::hostPath(pcPath);
    if (!host || host->empty())
        return;
    const bool throughLinks = placement == Placement::throughLinks;
    std::filesystem::path destination = *host;
    if (throughLinks) {
        std::error_code error;
        destination = std::filesystem::weakly_canonical(*host, error);
        if (error)
            destination = *host;
    }
    if (!destination.has_filename())
        return; // "folder\": no file to write

    mode_t permissions = throughLinks ? 0666 : kOwnerOnly; // less the process's mask
    bool replacing = false;
    struct stat existing {};
    if (throughLinks && ::stat(destination.c_str(), &existing) == 0) {
        // Replacing a file must not get round what the file allows, nor turn a folder into a file.
        if (S_ISDIR(existing.st_mode) || ::access(destination.c_str(), W_OK) != 0)
            return;
        permissions = existing.st_mode & 07777;
        replacing = true;
    } else if (!throughLinks && ::lstat(destination.c_str(), &existing) == 0) {
        // The entry itself is looked at: a link is what the copy replaces, not what it leads to.
        if (placement == Placement::ownerOnlyNew || S_ISDIR(existing.st_mode))
            return;
    }

    for (unsigned attempt = 0; attempt < 100 && !file_.isOpen(); ++attempt) {
        replacement_ = replacementName(destination, attempt);
        file_ = PcFile::createNew(replacement_, permissions);
        if (!file_.isOpen() && errno != EEXIST)
            break;
    }
    if (!file_.isOpen()) {
        replacement_.clear();
        return;
    }
    // The old file's own permissions, or the owner's alone, whatever the mask says.
    if (replacing || !throughLinks)
        ::fchmod(file_.descriptor(), permissions);
    destination_ = destination.string();
}

ReplacementFile::~ReplacementFile()
{
    discard();
}

bool ReplacementFile::write(const void* bytes, std::size_t count)
{
    return file_.write(bytes, count);
}

bool ReplacementFile::keepFirst(std::uint64_t size)
{
    return file_.isOpen() && ::ftruncate(file_.descriptor(), static_cast<off_t>(size)) == 0;
}

bool ReplacementFile::setModificationTime(std::int64_t seconds)
{
    if (!file_.isOpen())
        return false;
    // The access time is the copy's own; only the modification time is the source's.
    const ::timespec times[2] = {{0, UTIME_NOW}, {static_cast<std::time_t>(seconds), 0}};
    return ::futimens(file_.descriptor(), times) == 0;
}

bool ReplacementFile::commit()
{
    if (!file_.isOpen())
        return false;
    if (!file_.close() || !putInPlace()) {
        discard();
        return false;
    }
    replacement_.clear();
    return true;
}

bool ReplacementFile::putInPlace() const
{
    // rename() replaces the entry at the path, a link included, and never what a link leads to.
    if (placement_ == Placement::ownerOnlyNew)
        return renameWithoutReplacing(replacement_, destination_);
    return std::rename(replacement_.c_str(), destination_.c_str()) == 0;
}

void ReplacementFile::discard()
{
    file_.close();
    if (!replacement_.empty()) {
        std::remove(replacement_.c_str());
        replacement_.clear();
    }
}

} // namespace shell
