#include "HostFolderMount.h"

#include "HostDirectory.h"
#include "HostError.h"
#include "HostFileContent.h"
#include "HostFileWriter.h"
#include "PhonePath.h"

#include "text/Utf8.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <stdexcept>
#include <string_view>

namespace emulator {

namespace fs = std::filesystem;

static_assert(std::string_view(Sidecar::kFileName) == HostTree::kSidecarName);

namespace {

EntryMetadata hostMetadata(EntryKind kind, const struct stat& status)
{
    // The entry's own time: a host link is not followed.
    std::uint32_t time = PhoneClock::kPhoneEpoch;
    if (status.st_mtime > PhoneClock::kPhoneEpoch)
        time = static_cast<std::uint32_t>(status.st_mtime);
    EntryMetadata metadata;
    metadata.phoneTime = time - PhoneClock::kPhoneEpoch;
    metadata.mode = mode::defaultFor(kind);
    metadata.accessTime = metadata.modificationTime = metadata.statusChangeTime = time;
    return metadata;
}

bool readAll(const HostFd& file, std::string& text)
{
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        text.append(buffer, static_cast<std::size_t>(got));
    }
}

} // namespace

HostFolderMount::HostFolderMount(const fs::path& folder, PhoneFileSystemModel& model)
    : tree_(std::make_shared<const HostTree>(folder)), work_(tree_), model_(model)
{
    if (model_.entryCount() != 0)
        throw std::runtime_error("a mount needs an empty phone file system");
    readSidecar();
    if (const auto root = records_.find(u""); root != records_.end())
        (void)model_.setMetadata(u"", root->second.metadata);
    HostFd root = HostFd::openAt(tree_->root(), ".", O_RDONLY | O_DIRECTORY);
    if (root)
        loadTree(std::move(root));
    else
        refused_.push_back(tree_->folder().string() + ": could not be listed");
    records_.clear();
    model_.setChangeSink(this);
}

HostFolderMount::~HostFolderMount()
{
    model_.setChangeSink(nullptr);
}

void HostFolderMount::readSidecar()
{
    const HostFd file = HostFd::openAt(tree_->root(), Sidecar::kFileName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    if (!file && errno == ENOENT)
        return;
    std::string text;
    struct stat status {};
    if (!file || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode) || !readAll(file, text)) {
        // A link or anything else in the sidecar's place is never read; the next change replaces it.
        refused_.push_back((tree_->folder() / Sidecar::kFileName).string() + ": not a sidecar file, left unread");
        return;
    }
    std::size_t badLines = 0;
    records_ = Sidecar::records(text, badLines);
    if (badLines != 0)
        refused_.push_back(std::to_string(badLines) + " unreadable line(s) of " + Sidecar::kFileName);
}

namespace {

// How many directories of the path being loaded keep their descriptors open; below that, a directory's
// descriptor is closed while its subdirectories load and opened again afterwards, so a tree of any depth
// loads with a bounded number of descriptors.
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

} // namespace

// One directory of the path being loaded.
struct HostFolderMount::LoadLevel {
    HostFd directory; // closed while deeper levels load, below the held levels
    DirectoryIdentity identity; // of `directory` when it was closed, to find it again
    LoadedDirectory phoneDirectory; // where its entries go in the model
    std::vector<HostDirectoryEntry> entries;
    std::size_t next = 0;
    std::size_t phoneLength = 0; // of its phone path and its host path, in the walk's running paths
    std::size_t hostLength = 0;
};

void HostFolderMount::loadTree(HostFd root)
{
    // The walk keeps its own stack, so that no depth of the folder can exhaust the thread's, and one
    // running phone path and host path, so that the paths of a deep tree are not held once per level.
    std::string hostPath = tree_->folder().string();
    std::u16string phonePath;
    std::vector<LoadLevel> levels;
    const auto enter = [&](HostFd directory, LoadedDirectory phoneDirectory) {
        LoadLevel level;
        level.phoneDirectory = phoneDirectory;
        if (listHostDirectory(directory, level.entries) != FsError::None) {
            refused_.push_back(hostPath + ": could not be listed");
            return false;
        }
        level.directory = std::move(directory);
        level.phoneLength = phonePath.size();
        level.hostLength = hostPath.size();
        levels.push_back(std::move(level));
        return true;
    };
    if (!enter(std::move(root), LoadedDirectory()))
        return;
    while (!levels.empty()) {
        LoadLevel& level = levels.back();
        if (level.next == level.entries.size()) {
            const HostFd finished = std::move(level.directory);
            levels.pop_back();
            if (levels.empty())
                break;
            LoadLevel& parent = levels.back();
            hostPath.resize(parent.hostLength);
            if (!parent.directory) {
                parent.directory = finished ? reopenParent(finished, parent.identity) : HostFd();
                if (!parent.directory) {
                    // What is left of it cannot be reached any more the way it was listed.
                    if (parent.next < parent.entries.size())
                        refused_.push_back(hostPath + ": moved while it was loaded, the rest left out");
                    parent.next = parent.entries.size();
                }
            }
            continue;
        }
        const HostDirectoryEntry& hostEntry = level.entries[level.next++];
        phonePath.resize(level.phoneLength);
        hostPath.resize(level.hostLength);
        const std::size_t depth = levels.size();
        LoadedDirectory phoneChild;
        HostFd child =
            loadEntry(level.directory, level.phoneDirectory, hostEntry, depth == 1, hostPath, phonePath, phoneChild);
        if (!child || !enter(std::move(child), phoneChild))
            continue;
        LoadLevel& parent = levels[depth - 1];
        if (depth > kHeldLevels && identityOf(parent.directory, parent.identity))
            parent.directory = HostFd();
    }
}

HostFd HostFolderMount::loadEntry(const HostFd& directory, LoadedDirectory phoneDirectory,
                                  const HostDirectoryEntry& hostEntry, bool atRoot, std::string& hostPath,
                                  std::u16string& phonePath, LoadedDirectory& phoneChild)
{
    const std::string& hostName = hostEntry.name;
    if (atRoot && HostTree::isOwnName(hostName))
        return {};
    const std::size_t directoryLength = hostPath.size();
    hostPath += '/';
    hostPath += hostName;
    std::u16string name;
    if (!HostTree::phoneName(hostName, name)) {
        refused_.push_back(hostPath + ": not a phone name");
        return {};
    }
    // A directory is opened to be listed anyway, and its open descriptor tells its times without a second
    // look-up of its name; anything else, or a directory that will not open, is looked at by its name.
    struct stat status {};
    HostFd opened;
    if (hostEntry.type == DT_DIR) {
        opened = HostFd::openAt(directory, hostName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (opened && (::fstat(opened.get(), &status) != 0 || !S_ISDIR(status.st_mode)))
            opened = HostFd();
    }
    if (!opened && ::fstatat(directory.get(), hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        refused_.push_back(hostPath + ": left out");
        return {};
    }
    if (!phonePath.empty())
        phonePath += u'/';
    phonePath += name;
    NewEntry entry;
    bool usable = true;
    if (S_ISLNK(status.st_mode)) {
        entry.kind = EntryKind::Link;
        usable = linkTarget(directory, hostName, std::string_view(hostPath).substr(0, directoryLength), entry.target);
    } else if (S_ISDIR(status.st_mode)) {
        entry.kind = EntryKind::Directory;
    } else if (S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) > kMaxFileSize) {
        refused_.push_back(hostPath + ": 4 GiB or more, larger than a phone file can be");
        return {};
    } else if (S_ISREG(status.st_mode)) {
        entry.content = std::make_shared<HostFileContent>(tree_, phonePath, static_cast<std::uint32_t>(status.st_size));
    } else {
        usable = false;
    }
    const auto record = records_.empty() ? records_.end() : records_.find(phonePath);
    if (entry.kind == EntryKind::File && record != records_.end() && record->second.kind == EntryKind::ItemFile)
        entry.kind = EntryKind::ItemFile;
    if (record != records_.end() && record->second.kind == entry.kind)
        entry.metadata = record->second.metadata;
    else
        entry.metadata = hostMetadata(entry.kind, status);
    HostFd child;
    if (!usable || model_.addBelow(phoneDirectory, std::move(name), std::move(entry), &phoneChild) != FsError::None) {
        refused_.push_back(hostPath + ": left out");
    } else if (S_ISDIR(status.st_mode)) {
        child = opened ? std::move(opened) : HostFd::openAt(directory, hostName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (!child)
            refused_.push_back(hostPath + ": could not be listed");
    }
    return child;
}

bool HostFolderMount::linkTarget(const HostFd& directory, const std::string& name, std::string_view hostDirectory,
                                 std::u16string& target) const
{
    std::string text(4096, '\0');
    const ssize_t length = ::readlinkat(directory.get(), name.c_str(), text.data(), text.size());
    if (length < 0 || static_cast<std::size_t>(length) == text.size())
        return false;
    text.resize(static_cast<std::size_t>(length));
    const fs::path written(text);
    fs::path relative;
    if (written.is_absolute()) {
        relative = written.lexically_normal().lexically_relative(tree_->folder());
        if (relative.empty())
            return false;
    } else {
        // Resolve from the link's directory, as the host would: its host path below the folder, whose
        // names are the phone's own names in UTF-8.
        std::string_view below = hostDirectory.substr(std::min(tree_->folder().native().size(), hostDirectory.size()));
        while (!below.empty() && below.front() == '/')
            below.remove_prefix(1);
        relative = (fs::path(below) / written).lexically_normal();
    }
    NameList names;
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

FsError HostFolderMount::createDirectory(const NameList& path)
{
    HostFd directory;
    std::string leaf;
    if (const FsError error = tree_->openParent(path, directory, leaf); error != FsError::None)
        return error;
    return ::mkdirat(directory.get(), leaf.c_str(), 0777) == 0 ? FsError::None : fromHostError(errno);
}

FsError HostFolderMount::newFile(std::unique_ptr<ContentWriter>& writer)
{
    TemporaryFile file;
    if (const FsError error = work_.create(file); error != FsError::None)
        return error;
    writer = std::make_unique<HostFileWriter>(tree_, std::move(file));
    return FsError::None;
}

FsError HostFolderMount::createLink(const NameList& path, const NameList& target)
{
    HostFd directory;
    std::string leaf;
    if (const FsError error = tree_->openParent(path, directory, leaf); error != FsError::None)
        return error;
    // Relative to the link's directory, so that the host follows it to the same entry.
    fs::path text;
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        text /= "..";
    for (const std::u16string& name : target) {
        std::string utf8;
        if (!HostTree::hostName(name, utf8))
            return FsError::InvalidName;
        text /= fs::path(utf8);
    }
    if (text.empty())
        text = ".";
    return ::symlinkat(text.c_str(), directory.get(), leaf.c_str()) == 0 ? FsError::None : fromHostError(errno);
}

FsError HostFolderMount::removeEntry(const NameList& path, EntryKind kind)
{
    HostFd directory;
    std::string leaf;
    if (const FsError error = tree_->openParent(path, directory, leaf); error != FsError::None)
        return error;
    const int flags = kind == EntryKind::Directory ? AT_REMOVEDIR : 0;
    return ::unlinkat(directory.get(), leaf.c_str(), flags) == 0 ? FsError::None : fromHostError(errno);
}

FsError HostFolderMount::removeTree(const NameList& path)
{
    HostFd directory;
    std::string leaf;
    if (const FsError error = tree_->openParent(path, directory, leaf); error != FsError::None)
        return error;
    return removeHostTree(directory, leaf);
}

FsError HostFolderMount::metadataChanged(const PhoneEntry& root)
{
    // Written whole in the work area and renamed over the old sidecar: a failure leaves the old one and
    // nothing half-written.
    const std::string text = Sidecar::text(root);
    TemporaryFile file;
    FsError error = work_.create(file);
    if (error == FsError::None)
        error = file.write({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    if (error == FsError::None)
        error = file.moveTo(tree_->root(), Sidecar::kFileName);
    return error == FsError::None ? FsError::None : FsError::DeviceFailure;
}

} // namespace emulator
