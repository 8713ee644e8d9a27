#include "HostFolderMount.h"

#include "HostDirectory.h"
#include "HostError.h"
#include "HostFileContent.h"
#include "HostFileWriter.h"
#include "HostScanThread.h"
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

EntryMetadata hostMetadata(EntryKind kind, std::int64_t modified)
{
    // The entry's own time: a host link is not followed.
    std::uint32_t time = PhoneClock::kPhoneEpoch;
    if (modified > PhoneClock::kPhoneEpoch)
        time = static_cast<std::uint32_t>(modified);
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

HostFolderMount::HostFolderMount(const fs::path& folder, PhoneFileSystemModel& model,
                                 const ScanThreadStarter& startThread)
    : tree_(std::make_shared<const HostTree>(folder)), work_(tree_), model_(model)
{
    if (model_.entryCount() != 0)
        throw std::runtime_error("a mount needs an empty phone file system");
    readSidecar();
    if (const auto root = records_.find(u""); root != records_.end())
        (void)model_.setMetadata(u"", root->second.metadata);
    HostFd root = HostFd::openAt(tree_->root(), ".", O_RDONLY | O_DIRECTORY);
    if (root)
        loadTree(std::move(root), startThread);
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

// Threads that walk the host folder, each a share of it. More would hold more descriptors for a deep
// folder (each walk up to 65, and a few for the shares not yet walked) and take more of a small machine
// than the load gains.
constexpr std::size_t kScanThreads = 2;
// Batches of steps that may wait: of the walk whose steps are being taken, a few; of the later walks,
// many (131,072 steps, some 15 MB), so that they can go on until their turn.
constexpr std::size_t kTakenBatches = 16;
constexpr std::size_t kWaitingBatches = 256;

// The walks of the folder whose root is open as `root` and listed as `entries`, begun: the first walks
// the first share of the folder, the next the next share, and so on.
std::vector<std::unique_ptr<HostScanThread>> startScans(const fs::path& folder, HostFd root,
                                                        std::vector<HostDirectoryEntry> entries,
                                                        const ScanThreadStarter& start)
{
    std::vector<std::unique_ptr<HostScanThread>> scans;
    for (std::vector<HostScanPiece>& share : planHostScans(folder, std::move(root), std::move(entries), kScanThreads))
        scans.push_back(std::make_unique<HostScanThread>(folder, std::move(share),
                                                         scans.empty() ? kTakenBatches : kWaitingBatches, start));
    return scans;
}

} // namespace

// One directory of the path being loaded.
struct HostFolderMount::LoadLevel {
    LoadedDirectory phoneDirectory; // where its entries go in the model
    std::size_t phoneLength = 0;    // of its phone path and its host path, in the load's running paths
    std::size_t hostLength = 0;
};

// Where the load stands in the walk's steps.
struct HostFolderMount::LoadState {
    std::string hostPath; // running paths: each level's is the start of them
    std::u16string phonePath;
    std::vector<LoadLevel> levels;
    LoadedDirectory entered; // the directory whose Enter comes next
    std::size_t skipping = 0; // levels of a directory left out, whose steps are passed over
    bool skipNext = false;    // the next Enter begins such a directory
};

void HostFolderMount::loadTree(HostFd root, const ScanThreadStarter& startThread)
{
    LoadState state;
    state.hostPath = tree_->folder().string();
    std::vector<HostDirectoryEntry> rootEntries;
    if (listHostDirectory(root, rootEntries) != FsError::None) {
        refused_.push_back(state.hostPath + ": could not be listed");
        return;
    }
    // The host is walked on threads of their own, ahead, while the model takes the entries here in the
    // walk's order: one walk's steps after the other's.
    const std::vector<std::unique_ptr<HostScanThread>> scans =
        startScans(tree_->folder(), std::move(root), std::move(rootEntries), startThread);
    state.levels.push_back({LoadedDirectory(), 0, state.hostPath.size()});
    for (const std::unique_ptr<HostScanThread>& scan : scans)
        scan->takeAll([this, &state](HostScanStep& step) { take(state, step); });
}

void HostFolderMount::take(LoadState& state, HostScanStep& step)
{
    switch (step.kind) {
    case HostScanStep::Kind::Enter:
        if (state.skipNext || state.skipping != 0) {
            state.skipNext = false;
            ++state.skipping;
            return;
        }
        state.levels.push_back({state.entered, state.phonePath.size(), state.hostPath.size()});
        return;
    case HostScanStep::Kind::Leave:
        if (state.skipping != 0) {
            --state.skipping;
            return;
        }
        state.levels.pop_back();
        state.phonePath.resize(state.levels.back().phoneLength);
        state.hostPath.resize(state.levels.back().hostLength);
        return;
    case HostScanStep::Kind::Refusal:
        if (state.skipping == 0)
            refused_.push_back(std::move(step.name));
        return;
    case HostScanStep::Kind::Entry:
        if (state.skipping != 0)
            return;
        state.phonePath.resize(state.levels.back().phoneLength);
        state.hostPath.resize(state.levels.back().hostLength);
        // A directory the model would not take is passed over with everything the walk found in it.
        if (!loadEntry(state.levels.back().phoneDirectory, step, state.hostPath, state.phonePath, state.entered) &&
            step.listed)
            state.skipNext = true;
        return;
    }
}

bool HostFolderMount::loadEntry(LoadedDirectory phoneDirectory, HostScanStep& step, std::string& hostPath,
                                std::u16string& phonePath, LoadedDirectory& phoneChild)
{
    hostPath += '/';
    hostPath += step.name;
    std::u16string name;
    if (!step.isPhoneName || !HostTree::phoneName(step.name, name)) {
        refused_.push_back(hostPath + ": not a phone name");
        return false;
    }
    if (!step.looked) {
        refused_.push_back(hostPath + ": left out");
        return false;
    }
    if (!phonePath.empty())
        phonePath += u'/';
    phonePath += name;
    NewEntry entry;
    bool usable = true;
    if (S_ISLNK(step.mode)) {
        entry.kind = EntryKind::Link;
        usable = step.linkUsable;
        entry.target = std::move(step.linkTarget);
    } else if (S_ISDIR(step.mode)) {
        entry.kind = EntryKind::Directory;
    } else if (S_ISREG(step.mode) && step.size > kMaxFileSize) {
        refused_.push_back(hostPath + ": 4 GiB or more, larger than a phone file can be");
        return false;
    } else if (S_ISREG(step.mode)) {
        entry.content = std::make_shared<HostFileContent>(tree_, phonePath, static_cast<std::uint32_t>(step.size));
    } else {
        usable = false;
    }
    const auto record = records_.empty() ? records_.end() : records_.find(phonePath);
    if (entry.kind == EntryKind::File && record != records_.end() && record->second.kind == EntryKind::ItemFile)
        entry.kind = EntryKind::ItemFile;
    if (record != records_.end() && record->second.kind == entry.kind)
        entry.metadata = record->second.metadata;
    else
        entry.metadata = hostMetadata(entry.kind, step.modified);
    if (!usable ||
        model_.addBelow(phoneDirectory, std::move(name), std::move(entry), &phoneChild) != FsError::None) {
        refused_.push_back(hostPath + ": left out");
        return false;
    }
    if (S_ISDIR(step.mode) && !step.listed)
        refused_.push_back(hostPath + ": could not be listed");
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
