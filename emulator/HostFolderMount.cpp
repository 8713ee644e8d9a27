#include "HostFolderMount.h"

#include "HostDirectory.h"
#include "HostError.h"
#include "HostFileContent.h"
#include "HostFileWriter.h"
#include "PhonePath.h"

#include "text/Utf8.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    NameList path;
    HostFd root = HostFd::openAt(tree_->root(), ".", O_RDONLY | O_DIRECTORY);
    if (root)
        loadDirectory(root, tree_->folder().string(), path);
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

void HostFolderMount::loadDirectory(HostFd& directory, const std::string& hostDirectory, NameList& path)
{
    std::vector<std::string> names;
    if (listHostDirectory(directory, names) != FsError::None) {
        refused_.push_back(hostDirectory + ": could not be listed");
        return;
    }
    std::u16string phonePath = PhonePath::join(path);
    const std::size_t parentLength = phonePath.size();
    for (std::size_t index = 0; index < names.size(); ++index) {
        const std::string& hostName = names[index];
        if (path.empty() && HostTree::isOwnName(hostName))
            continue;
        // Only a refusal needs the host path in full.
        const auto host = [&] { return hostDirectory + "/" + hostName; };
        std::u16string name;
        if (!HostTree::phoneName(hostName, name)) {
            refused_.push_back(host() + ": not a phone name");
            continue;
        }
        struct stat status {};
        if (::fstatat(directory.get(), hostName.c_str(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
            refused_.push_back(host() + ": left out");
            continue;
        }
        phonePath.resize(parentLength);
        if (parentLength != 0)
            phonePath += u'/';
        phonePath += name;
        path.push_back(std::move(name));
        NewEntry entry;
        bool usable = true;
        if (S_ISLNK(status.st_mode)) {
            entry.kind = EntryKind::Link;
            usable = linkTarget(directory, hostName, path, entry.target);
        } else if (S_ISDIR(status.st_mode)) {
            entry.kind = EntryKind::Directory;
        } else if (S_ISREG(status.st_mode) && static_cast<std::uint64_t>(status.st_size) > kMaxFileSize) {
            refused_.push_back(host() + ": 4 GiB or more, larger than a phone file can be");
            path.pop_back();
            continue;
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
        if (!usable || model_.add(phonePath, std::move(entry)) != FsError::None) {
            refused_.push_back(host() + ": left out");
        } else if (S_ISDIR(status.st_mode)) {
            HostFd child = HostFd::openAt(directory, hostName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
            if (!child) {
                refused_.push_back(host() + ": could not be listed");
            } else if (path.size() <= kHeldLevels) {
                loadDirectory(child, host(), path);
            } else {
                DirectoryIdentity identity;
                if (!identityOf(directory, identity)) {
                    refused_.push_back(hostDirectory + ": could not be listed");
                    path.pop_back();
                    return;
                }
                directory = HostFd();
                loadDirectory(child, host(), path);
                directory = child ? reopenParent(child, identity) : HostFd();
                if (!directory) {
                    // What is left of this directory cannot be reached any more the way it was listed.
                    if (index + 1 < names.size())
                        refused_.push_back(hostDirectory + ": moved while it was loaded, the rest left out");
                    path.pop_back();
                    return;
                }
            }
        }
        path.pop_back();
    }
}

bool HostFolderMount::linkTarget(const HostFd& directory, const std::string& name, const NameList& path,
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
        // Resolve from the link's directory, as the host would.
        fs::path from;
        for (std::size_t i = 0; i + 1 < path.size(); ++i)
            from /= fs::path(Lang::Platform::toUtf8(path[i]));
        relative = (from / written).lexically_normal();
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
