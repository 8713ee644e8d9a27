#include "HostScanPlan.h"

#include "HostTree.h"

#include <fcntl.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace emulator {

namespace fs = std::filesystem;

namespace {

// Below this many directories per walk at the root, the root's directories are looked into here and the
// walks share what is in them: two directories of very different sizes would otherwise leave one walk
// with most of the folder. Each directory looked into holds a descriptor until its walk is done.
constexpr std::size_t kRootDirectoriesPerWalk = 4;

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

// The root's walk as pieces: each directory of the root looked at here, its entries a run of their own,
// and the other entries runs of the root. Empty when a descriptor could not be had: the root is then
// walked as it is.
std::vector<HostScanPiece> lookIntoRoot(const fs::path& folder, const HostFd& root,
                                        const std::vector<HostDirectoryEntry>& rootEntries)
{
    std::vector<HostScanPiece> pieces(1);
    std::u16string phoneName;
    for (const HostDirectoryEntry& entry : rootEntries) {
        if (HostTree::isOwnName(entry.name))
            continue;
        if (!mayBeHostDirectory(entry)) {
            HostScanPiece& piece = pieces.back();
            if (!piece.directory && !(piece.directory = duplicate(root)))
                return {};
            piece.entries.push_back(entry);
            continue;
        }
        // A piece's steps come before its run: a directory after a run begins a piece.
        if (pieces.back().directory)
            pieces.emplace_back();
        HostFd opened;
        std::vector<HostDirectoryEntry> listing;
        pieces.back().steps.push_back(lookAtHostEntry(folder, root, entry, "", opened, listing, phoneName));
        if (!opened)
            continue;
        HostScanPiece& piece = pieces.back();
        piece.steps.push_back(marker(HostScanStep::Kind::Enter));
        piece.directory = std::move(opened);
        piece.below = entry.name;
        piece.entries = std::move(listing);
        pieces.emplace_back();
        pieces.back().steps.push_back(marker(HostScanStep::Kind::Leave));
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
    std::vector<HostScanPiece> pieces;
    const std::size_t directories = directoriesIn(rootEntries);
    if (walks > 1 && directories >= 1 && directories < walks * kRootDirectoriesPerWalk)
        pieces = lookIntoRoot(folder, root, rootEntries);
    if (!pieces.empty())
        return shareOut(std::move(pieces), walks);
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
