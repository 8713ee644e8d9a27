#include "HostScanPlan.h"

#include "HostTree.h"

#include <fcntl.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace emulator {

namespace fs = std::filesystem;

namespace {

// Below this many directories per walk, the directories are looked into here and the walks share what is
// in them: two directories of very different sizes would otherwise leave one walk with most of the
// folder. Each directory looked into holds a descriptor until its walk is done.
constexpr std::size_t kDirectoriesPerWalk = 4;
// How deep the folder is looked into for directories to share: a chain of single directories at the top
// (a phone's "Phone/Memory card" folders, say) is passed through.
constexpr std::size_t kLookedIntoLevels = 3;

HostScanStep marker(HostScanStep::Kind kind)
{
    HostScanStep step;
    step.kind = kind;
    return step;
}

HostFd duplicate(const HostFd& directory)
{
    return HostFd(::fcntl(directory.get(), F_DUPFD_CLOEXEC, 0));
}

std::size_t directoriesIn(const std::vector<HostDirectoryEntry>& entries)
{
    return static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(), mayBeHostDirectory));
}

// `piece` looked one level into, appended to `into`: its steps, then each directory of its run looked at
// here with its entries a run of their own, and the run's other entries runs of their own. False when a
// descriptor could not be had.
bool lookInto(const fs::path& folder, const HostScanPiece& piece, std::vector<HostScanPiece>& into)
{
    into.emplace_back().steps = piece.steps;
    // The emulator's own names are only at the folder's root.
    const bool atRoot = piece.below.empty();
    std::u16string phoneName;
    for (const HostDirectoryEntry& entry : piece.entries) {
        if (atRoot && HostTree::isOwnName(entry.name))
            continue;
        if (!mayBeHostDirectory(entry)) {
            HostScanPiece& run = into.back();
            if (!run.directory) {
                if (!(run.directory = duplicate(piece.directory)))
                    return false;
                run.below = piece.below;
            }
            run.entries.push_back(entry);
            continue;
        }
        // A piece's steps come before its run: a directory after a run begins a piece.
        if (into.back().directory)
            into.emplace_back();
        HostFd opened;
        std::vector<HostDirectoryEntry> listing;
        into.back().steps.push_back(
            lookAtHostEntry(folder, piece.directory, entry, piece.below, opened, listing, phoneName));
        if (!opened)
            continue;
        HostScanPiece& directory = into.back();
        directory.steps.push_back(marker(HostScanStep::Kind::Enter));
        directory.directory = std::move(opened);
        directory.below = atRoot ? entry.name : piece.below + '/' + entry.name;
        directory.entries = std::move(listing);
        into.emplace_back().steps.push_back(marker(HostScanStep::Kind::Leave));
    }
    return true;
}

// The walk of `root` as pieces, looked into here level by level while the pieces' runs have fewer
// directories than the walks could share and the level below has no fewer. Each level looks at fewer directories than that, so the pieces
// hold a few dozen descriptors at most.
std::vector<HostScanPiece> lookedInto(const fs::path& folder, HostFd root, std::vector<HostDirectoryEntry> entries,
                                      std::size_t walks)
{
    std::vector<HostScanPiece> pieces(1);
    pieces.front().directory = std::move(root);
    pieces.front().entries = std::move(entries);
    const auto directoriesOf = [](const std::vector<HostScanPiece>& runs) {
        std::size_t directories = 0;
        for (const HostScanPiece& piece : runs)
            directories += directoriesIn(piece.entries);
        return directories;
    };
    std::size_t directories = directoriesOf(pieces);
    for (std::size_t level = 0; level < kLookedIntoLevels; ++level) {
        if (directories == 0 || directories >= walks * kDirectoriesPerWalk)
            break;
        std::vector<HostScanPiece> deeper;
        for (const HostScanPiece& piece : pieces) {
            if (!lookInto(folder, piece, deeper))
                return pieces; // walked from the level before, as far as it was looked into
        }
        // A level with fewer directories to share than the one above it is not the better one.
        const std::size_t deeperDirectories = directoriesOf(deeper);
        if (deeperDirectories < directories)
            break;
        pieces = std::move(deeper);
        directories = deeperDirectories;
    }
    return pieces;
}

// `pieces` cut into at most `walks` shares in their order, each with about as many directories in its
// runs as the others. A share ends before the directory that would take it past its part; a run is cut
// there when its directory can be opened once more, else its share takes all of it.
std::vector<std::vector<HostScanPiece>> shareOut(std::vector<HostScanPiece> pieces, std::size_t walks)
{
    std::size_t directories = 0;
    for (const HostScanPiece& piece : pieces)
        directories += directoriesIn(piece.entries);
    std::vector<std::vector<HostScanPiece>> shares(1);
    if (walks <= 1 || directories < 2) {
        shares.front() = std::move(pieces);
        return shares;
    }
    walks = std::min(walks, directories);
    std::size_t seen = 0;
    for (HostScanPiece& piece : pieces) {
        HostScanPiece rest = std::move(piece);
        for (std::size_t i = 0; i < rest.entries.size(); ++i) {
            if (!mayBeHostDirectory(rest.entries[i]))
                continue;
            if (shares.size() < walks && seen >= directories * shares.size() / walks) {
                if (i == 0) {
                    shares.emplace_back(); // the rest, its steps first, begins the next share
                } else if (HostFd copy = duplicate(rest.directory)) {
                    HostScanPiece head;
                    head.steps = std::move(rest.steps);
                    head.directory = std::exchange(rest.directory, std::move(copy));
                    head.below = rest.below;
                    const auto cut = rest.entries.begin() + static_cast<std::ptrdiff_t>(i);
                    head.entries.assign(std::make_move_iterator(rest.entries.begin()), std::make_move_iterator(cut));
                    rest.entries.erase(rest.entries.begin(), cut);
                    rest.steps.clear();
                    shares.back().push_back(std::move(head));
                    shares.emplace_back();
                    i = 0;
                }
            }
            ++seen;
        }
        shares.back().push_back(std::move(rest));
    }
    return shares;
}

} // namespace

std::vector<std::vector<HostScanPiece>> planHostScans(const fs::path& folder, HostFd root,
                                                      std::vector<HostDirectoryEntry> rootEntries, std::size_t walks)
{
    const std::size_t directories = directoriesIn(rootEntries);
    if (walks > 1 && directories >= 1 && directories < walks * kDirectoriesPerWalk)
        return shareOut(lookedInto(folder, std::move(root), std::move(rootEntries), walks), walks);
    // The root's own runs, one for each walk, each walked from a descriptor of its own.
    std::vector<std::vector<HostScanPiece>> shares;
    for (std::vector<HostDirectoryEntry>& run : splitForScans(std::move(rootEntries), walks)) {
        HostScanPiece piece;
        piece.directory = shares.empty() ? std::move(root) : duplicate(shares.front().front().directory);
        piece.entries = std::move(run);
        if (!piece.directory && !shares.empty()) {
            // The walk before takes the run too when there is no descriptor to spare.
            std::vector<HostDirectoryEntry>& before = shares.back().front().entries;
            before.insert(before.end(), std::make_move_iterator(piece.entries.begin()),
                         std::make_move_iterator(piece.entries.end()));
            continue;
        }
        shares.emplace_back().push_back(std::move(piece));
    }
    return shares;
}

} // namespace emulator
