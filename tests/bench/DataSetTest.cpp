/*
 * Checks the benchmark's generated data: trees described by makeTree, written to disk or added to
 * the emulated phone, and then counted again by the walkers. A walk must return the same count as
 * the list has entries. Tests that touch the disk work in a TemporaryFolder, which is removed when
 * the test ends.
 */
#include "bench/support/RawWalk.h"
#include "bench/support/ReaddirWalk.h"
#include "bench/support/TreeLayout.h"
#include "bench/support/TreeWriters.h"

#include "emulator/PhoneEmulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

namespace bench {
namespace {

class TemporaryFolder {
public:
    TemporaryFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "bench-test-XXXXXX").string();
        // mkdtemp replaces the six X characters inside pattern with a unique suffix, so the string
        // must be writable, and creates the folder.
        path_ = ::mkdtemp(pattern.data());
    }
    ~TemporaryFolder() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

std::string caseBlind(std::string text)
{
    // Taken as unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold for bytes above 127.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST(TreeLayoutTest, EveryLayoutHoldsTheCountWithParentsFirstAndNamesUniqueWithoutRegardToCase)
{
    for (const Layout layout : {Layout::tree, Layout::flatFiles, Layout::subdirectories}) {
        const std::vector<TreeEntry> entries = makeTree(layout, 3'000, 5, 100);
        ASSERT_EQ(entries.size(), 3'000u);
        // The root is present as the empty string, so an entry without a slash finds its parent.
        std::set<std::string> seen, directories{""};
        for (const TreeEntry& entry : entries) {
            const std::size_t slash = entry.path.rfind('/');
            const std::string parent = slash == std::string::npos ? "" : entry.path.substr(0, slash);
            EXPECT_TRUE(directories.count(parent)) << entry.path << " comes before its directory";
            EXPECT_TRUE(seen.insert(caseBlind(entry.path)).second) << entry.path << " twice";
            EXPECT_LE(entry.size, 100u);
            if (entry.type == EntryType::directory)
                directories.insert(entry.path);
            if (entry.type == EntryType::link) {
                // A target is relative to the link's own directory: for a link a/l with target b,
                // a/b must have come earlier.
                EXPECT_TRUE(seen.count(caseBlind(parent.empty() ? entry.target : parent + "/" + entry.target)))
                    << entry.path << " points at nothing before it";
            }
        }
    }
}

TEST(TreeLayoutTest, TheSameSeedMakesTheSameTreeAndAnotherSeedAnother)
{
    const auto paths = [](std::uint64_t seed) {
        std::vector<std::string> paths;
        for (const TreeEntry& entry : makeTree(Layout::tree, 500, seed, 10))
            paths.push_back(entry.path + " " + std::to_string(entry.size) + " " + std::to_string(entry.modified));
        return paths;
    };
    EXPECT_EQ(paths(1), paths(1));
    EXPECT_NE(paths(1), paths(2));
}

TEST(TreeLayoutTest, ATreeMixesCaseSoThePhonesOrderIsNotTheCaseBlindOne)
{
    const std::vector<TreeEntry> entries = makeTree(Layout::subdirectories, 200, 3, 0);
    std::vector<std::string> phoneOrder, caseBlindOrder;
    for (const TreeEntry& entry : entries)
        phoneOrder.push_back(entry.path);
    // std::string compares by byte, so capitals come before small letters: B sorts before a here,
    // but after it without regard to case.
    std::sort(phoneOrder.begin(), phoneOrder.end());
    caseBlindOrder = phoneOrder;
    std::stable_sort(caseBlindOrder.begin(), caseBlindOrder.end(),
                     [](const std::string& a, const std::string& b) { return caseBlind(a) < caseBlind(b); });
    EXPECT_NE(phoneOrder, caseBlindOrder);
}

TEST(TreeWritersTest, TheSameTreeOnDiskAndOnThePhoneIsWalkedWhole)
{
    const std::vector<TreeEntry> entries = makeTree(Layout::tree, 700, 9, 50);
    TemporaryFolder folder;
    writeTree(folder.path(), entries);
    EXPECT_EQ(walkFolder(folder.path()), entries.size());
    // file_size is meant for regular files, so this relies on the tree's first entry being one.
    EXPECT_EQ(std::filesystem::file_size(folder.path() / entries.front().path), entries.front().size);

    emulator::PhoneEmulator phone;
    addTree(phone.fileSystem(), entries);
    EXPECT_EQ(phone.fileSystem().entryCount(), entries.size());
    EXPECT_EQ(walkPhoneRaw(*phone.phoneObject()), entries.size());
}

TEST(TreeWritersTest, AChainDeeperThanTheLongestPathIsWrittenAndWalked)
{
    TemporaryFolder folder;
    writeDeepTree(folder.path(), 3'000); // "d/" 3,000 times is longer than PATH_MAX
    EXPECT_EQ(walkFolder(folder.path()), 3'000u);
}

TEST(TreeWritersTest, ARandomFileHasItsSizeAndTheSameBytesForTheSameSeed)
{
    TemporaryFolder folder;
    // The size is odd, so a writer that fills even-sized blocks has to cut the last one short.
    writeRandomFile(folder.path() / "a", 100'003, 4);
    writeRandomFile(folder.path() / "b", 100'003, 4);
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "a"), 100'003u);
    std::ifstream a(folder.path() / "a", std::ios::binary), b(folder.path() / "b", std::ios::binary);
    // With both ends given, std::equal also fails on different lengths, and istreambuf_iterator
    // reads the bytes without skipping white space.
    EXPECT_TRUE(std::equal(std::istreambuf_iterator<char>(a), {}, std::istreambuf_iterator<char>(b), {}));
}

} // namespace
} // namespace bench
