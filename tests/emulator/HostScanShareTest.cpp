#include "HostFolderFixture.h"

#include "emulator/HostFolderMount.h"
#include "emulator/HostScanPlan.h"
#include "emulator/HostScanThread.h"
#include "emulator/HostTree.h"

#include <fcntl.h>

#include <string>
#include <system_error>
#include <vector>

namespace emulator::test {
namespace {

using HostScanShareTest = HostFolderTest;

// A host folder of `directories` at the root, each with `inner` subdirectories holding a file, a
// relative link to a sibling and a name the phone cannot have; files and the sidecar between them. The
// emulator's own names are its own only at the root.
void makeFolder(const fs::path& root, const std::vector<std::pair<std::string, int>>& directories,
                const fs::path& under = {})
{
    writeText(root / HostTree::kSidecarName, "");
    const fs::path folder = root / under;
    fs::create_directories(folder);
    for (const auto& [name, inner] : directories) {
        writeText(folder / (name + ".txt"), name);
        fs::create_directories(folder / name);
        writeText(folder / name / HostTree::kWorkAreaName, "a phone file");
        for (int i = 0; i < inner; ++i) {
            const fs::path sub = folder / name / ("sub" + std::to_string(i));
            fs::create_directories(sub);
            writeText(sub / "file", std::to_string(i));
            fs::create_symlink("../sub0/file", sub / "link");
            writeText(sub / "bad\xFF", "?");
        }
        fs::create_symlink("sub0", folder / name / "to-first");
    }
    writeText(folder / "zz-last", "end");
}

std::string text(const HostScanStep& step)
{
    switch (step.kind) {
    case HostScanStep::Kind::Enter:
        return "enter";
    case HostScanStep::Kind::Leave:
        return "leave";
    case HostScanStep::Kind::Refusal:
        return "refusal " + step.name;
    case HostScanStep::Kind::Entry:
        break;
    }
    std::string line = step.name + (step.isPhoneName ? "" : " not-phone") + (step.looked ? "" : " unlooked") +
                       " mode " + std::to_string(step.mode) + " size " + std::to_string(step.size);
    if (step.linkUsable)
        line += " -> " + std::string(step.linkTarget.begin(), step.linkTarget.end());
    return line + (step.listed ? " listed" : "");
}

struct Walked {
    std::vector<std::string> steps;
    std::vector<std::size_t> directoriesPerShare; // directories the shares' walks find
};

Walked walkedInOne(const fs::path& folder)
{
    HostFd root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<HostDirectoryEntry> entries;
    EXPECT_EQ(listHostDirectory(root, entries), FsError::None);
    Walked walked;
    scanHostFolder(folder, std::move(root), "", std::move(entries),
                   [&](HostScanStep&& step) { walked.steps.push_back(text(step)); });
    return walked;
}

Walked walkedInShares(const fs::path& folder, std::size_t walks)
{
    HostFd root(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    std::vector<HostDirectoryEntry> entries;
    EXPECT_EQ(listHostDirectory(root, entries), FsError::None);
    Walked walked;
    for (std::vector<HostScanPiece>& share : planHostScans(folder, std::move(root), std::move(entries), walks)) {
        std::size_t directories = 0;
        HostScanThread(folder, std::move(share), 4, startScanThread).takeAll([&](HostScanStep& step) {
            walked.steps.push_back(text(step));
            directories += step.kind == HostScanStep::Kind::Enter ? 1 : 0;
        });
        walked.directoriesPerShare.push_back(directories);
    }
    return walked;
}

// However the folder is shared among the walks, their steps one after the other are those of one walk
// of the whole folder: the same entries, looks, link targets, refusals and nesting, in the same order.
TEST_F(HostScanShareTest, SharedWalksTakeTheStepsOfOneWalkInItsOrderAndShareTheDirectories)
{
    const struct {
        const char* shape;
        std::vector<std::pair<std::string, int>> directories;
        std::size_t walks;
        std::vector<std::size_t> directoriesPerShare;
        fs::path under = {}; // where the directories are
    } cases[] = {
        {"nothing but files", {}, 2, {0}},
        {"one directory, looked into", {{"a", 6}}, 2, {4, 3}},
        {"two directories of different sizes", {{"a", 2}, {"b", 8}}, 2, {7, 5}},
        {"one walk", {{"a", 2}, {"b", 8}}, 1, {12}},
        // b and c are entered by the walk that takes their first entry, the file before their first
        // subdirectory: three subdirectories each.
        {"three walks", {{"a", 3}, {"b", 3}, {"c", 3}}, 3, {5, 4, 3}},
        // Looked into down to the subdirectories of a and b, four for each walk.
        {"a chain of single directories at the top", {{"a", 3}, {"b", 5}}, 2, {8, 4}, "outer/middle"},
        {"a chain deeper than is looked into", {{"a", 3}, {"b", 5}}, 2, {14}, "one/two/three/four"},
        {"enough directories at the root to share", {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 1},
                                                     {"f", 1}, {"g", 1}, {"h", 1}}, 2, {8, 8}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shape);
        fs::remove_all(folder);
        fs::create_directories(folder);
        makeFolder(folder, c.directories, c.under);
        const fs::path canonical = fs::canonical(folder);
        const Walked shared = walkedInShares(canonical, c.walks);
        EXPECT_EQ(shared.steps, walkedInOne(canonical).steps);
        EXPECT_EQ(shared.directoriesPerShare, c.directoriesPerShare);
    }
}

// A walk whose thread cannot be started is walked on the mounting thread: the mount loads everything
// and reports the same as with its threads.
TEST_F(HostScanShareTest, AMountWithoutThreadsToSpareLoadsEveryEntryTheSame)
{
    makeFolder(folder, {{"a", 3}, {"b", 9}});
    PhoneFileSystemModel threaded;
    const std::vector<std::string> threadedRefusals = HostFolderMount(folder, threaded).refused();
    ASSERT_FALSE(threadedRefusals.empty()); // the names the phone cannot have
    const std::map<std::u16string, EntryInfo> expected = everything(threaded);

    const struct {
        const char* refused;
        std::vector<bool> startsRefused;
    } cases[] = {
        {"every walk", {true, true}},
        {"the first walk", {true, false}},
        {"the later walk", {false, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refused);
        std::size_t starts = 0;
        const ScanThreadStarter refusing = [&](std::function<void(std::stop_token)> body) {
            if (starts < c.startsRefused.size() && c.startsRefused[starts++])
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
            return startScanThread(std::move(body));
        };
        PhoneFileSystemModel model;
        const HostFolderMount mount(folder, model, refusing);
        EXPECT_EQ(starts, 2u);
        EXPECT_EQ(mount.refused(), threadedRefusals);
        EXPECT_EQ(everything(model), expected);
    }
}

} // namespace
} // namespace emulator::test
