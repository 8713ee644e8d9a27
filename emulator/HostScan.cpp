#include "HostScan.h"

#include "HostDirectory.h"
#include "HostTree.h"
#include "PhonePath.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace emulator {

namespace fs = std::filesystem;

namespace {

// How many directories of the path being walked keep their descriptors open; below that, a directory's
// descriptor is closed while its subdirectories are walked and opened again afterwards, so a tree of any
// depth is walked with a bounded number of descriptors.
constexpr std::size_t kHeldLevels = 64;

struct DirectoryIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const DirectoryIdentity&) const = default;
};

bool identityOf(const HostFd& directory, DirectoryIdentity& identity)
{
    struct stat status {};
    if (::fstat(directory.get(), &status) != 0)
        return false;
    identity = {status.st_dev, status.st_ino};
    return true;
}

// The parent of `child` again, and only when it is still the directory that was left: one moved away
// behind the phone's back is not followed.
HostFd reopenParent(const HostFd& child, const DirectoryIdentity& expected)
{
    HostFd parent = HostFd::openAt(child, "..", O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    DirectoryIdentity identity;
    if (!parent || !identityOf(parent, identity) || !(identity == expected))
        return HostFd();
    return parent;
}

// The phone target of the host link `name` in `directory`, whose path below the folder is `below`.
bool linkTarget(const fs::path& folder, const HostFd& directory, const std::string& name, std::string_view below,
                std::u16string& target)
{
    std::string text(4096, '\0');
    const ssize_t length = ::readlinkat(directory.get(), name.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) == text.size())
        return false;
    text.resize(static_cast<std::size_t>(length));
    const fs::path written(text);
    fs::path relative;
    if (written.is_absolute()) {
        relative = written.lexically_normal().lexically_relative(folder);
        if (relative.empty())
            return false;
    } else {
        // Resolved from the link's directory, as the host would.
        relative = (fs::path(below) / written).lexically_normal();
    }
    std::vector<std::u16string> names;
    for (const fs::path& part : relative) {
        const std::string piece = part.string();
        if (piece == "..")
            return false; // points out of the folder
        if (piece.empty() || piece == ".")
            continue;
        std::u16string phone;
        if (!HostTree::phoneName(piece, phone))
            return false;
        names.push_back(phone);
    }
    // No names left is a link to the phone's root.
    target = PhonePath::join(names);
    return true;
}

// One directory of the path being walked.
struct Level {
    HostFd directory;           // closed while deeper levels are walked, below the held levels
    DirectoryIdentity identity; // of `directory` when it was closed, to find it again
    std::vector<HostDirectoryEntry> entries;
    std::size_t next = 0;
    std::size_t belowLength = 0; // of its path below the folder, in the walk's running path
};

} // namespace

// The phone name itself is made where it is kept, so that it is allocated beside the rest of its entry.
HostScanStep lookAtHostEntry(const fs::path& folder, const HostFd& directory, const HostDirectoryEntry& entry,
                             std::string_view below, HostFd& opened, std::vector<HostDirectoryEntry>& listing,
                             std::u16string& phoneName)
{
    HostScanStep step;
    step.name = entry.name;
    step.isPhoneName = HostTree::phoneName(entry.name, phoneName);
    if (!step.isPhoneName)
        return step;
    // A directory is opened to be listed anyway, and its open descriptor tells its times without a second
    // look-up of its name; anything else, or a directory that will not open, is looked at by its name.
    struct stat status {};
    if (entry.type == DT_DIR) {
        opened = HostFd::openAt(directory, entry.name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (opened && (::fstat(opened.get(), &status) != 0 || !S_ISDIR(status.st_mode)))
            opened = HostFd();
    }
    if (!opened && ::fstatat(directory.get(), entry.name.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0)
        return step;
    step.looked = true;
    step.mode = status.st_mode;
    step.size = static_cast<std::uint64_t>(status.st_size);
    step.modified = status.st_mtime;
    if (S_ISLNK(status.st_mode)) {
        step.linkUsable = linkTarget(folder, directory, entry.name, below, step.linkTarget);
    } else if (S_ISDIR(status.st_mode)) {
        if (!opened)
            opened = HostFd::openAt(directory, entry.name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        step.listed = opened && listHostDirectory(opened, listing) == FsError::None;
    }
    if (!step.listed)
        opened = HostFd();
    return step;
}

bool mayBeHostDirectory(const HostDirectoryEntry& entry)
{
    return entry.type == DT_DIR || entry.type == DT_UNKNOWN;
}

std::vector<std::vector<HostDirectoryEntry>> splitForScans(std::vector<HostDirectoryEntry> entries, std::size_t parts)
{
    const auto isDirectory = mayBeHostDirectory;
    std::size_t directories = 0;
    for (const HostDirectoryEntry& entry : entries)
        directories += isDirectory(entry) ? 1 : 0;
    std::vector<std::vector<HostDirectoryEntry>> runs;
    if (parts <= 1 || directories < 2) {
        runs.push_back(std::move(entries));
        return runs;
    }
    parts = std::min(parts, directories);
    runs.resize(1);
    std::size_t seen = 0;
    for (HostDirectoryEntry& entry : entries) {
        // A run ends before the directory that would take it past its share.
        if (isDirectory(entry)) {
            if (seen >= directories * runs.size() / parts)
                runs.emplace_back();
            ++seen;
        }
        runs.back().push_back(std::move(entry));
    }
    return runs;
}

void scanHostFolder(const fs::path& folder, HostFd directory, std::string below,
                    std::vector<HostDirectoryEntry> entries, const std::function<void(HostScanStep&&)>& step)
{
    const auto refuse = [&step](std::string message) {
        HostScanStep refusal;
        refusal.kind = HostScanStep::Kind::Refusal;
        refusal.name = std::move(message);
        step(std::move(refusal));
    };
    const auto mark = [&step](HostScanStep::Kind kind) {
        HostScanStep marker;
        marker.kind = kind;
        step(std::move(marker));
    };
    // The emulator's own names are only at the folder's root.
    const bool atRoot = below.empty();
    std::vector<Level> levels(1);
    levels.back().entries = std::move(entries);
    levels.back().directory = std::move(directory);
    // `below` is from here on the running path below the folder, in host names: what a relative host
    // link is resolved from.
    levels.back().belowLength = below.size();
    std::u16string phoneName;
    while (!levels.empty()) {
        Level& level = levels.back();
        if (level.next == level.entries.size()) {
            const HostFd finished = std::move(level.directory);
            levels.pop_back();
            if (levels.empty())
                break;
            mark(HostScanStep::Kind::Leave);
            Level& parent = levels.back();
            below.resize(parent.belowLength);
            if (!parent.directory) {
                parent.directory = finished ? reopenParent(finished, parent.identity) : HostFd();
                if (!parent.directory) {
                    // What is left of it cannot be reached any more the way it was listed.
                    if (parent.next < parent.entries.size()) {
                        std::string path = folder.string();
                        if (!below.empty()) {
                            path += '/';
                            path += below;
                        }
                        refuse(path + ": moved while it was loaded, the rest left out");
                    }
                    parent.next = parent.entries.size();
                }
            }
            continue;
        }
        const HostDirectoryEntry& entry = level.entries[level.next++];
        if (atRoot && levels.size() == 1 && HostTree::isOwnName(entry.name))
            continue;
        HostFd opened;
        std::vector<HostDirectoryEntry> listing;
        step(lookAtHostEntry(folder, level.directory, entry, below, opened, listing, phoneName));
        if (!opened)
            continue;
        mark(HostScanStep::Kind::Enter);
        if (!below.empty())
            below += '/';
        below += entry.name;
        const std::size_t depth = levels.size();
        Level child;
        child.directory = std::move(opened);
        child.entries = std::move(listing);
        child.belowLength = below.size();
        levels.push_back(std::move(child)); // `level` and `entry` are gone from here on
        Level& parent = levels[depth - 1];
        if (depth > kHeldLevels && identityOf(parent.directory, parent.identity))
            parent.directory = HostFd();
    }
}

} // namespace emulator
