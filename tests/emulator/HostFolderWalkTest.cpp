#include "HostFolderFixture.h"

#include "emulator/HostScan.h"

#include <dirent.h>

#include <string>
#include <vector>

namespace emulator::test {
namespace {

using HostFolderWalkTest = HostFolderTest;

// The host is walked by more than one walk at once; what the phone gets and what is reported left out
// must be what one walk in order gives: every entry, and the reports in the order of the sorted tree.
TEST_F(HostFolderWalkTest, EveryDirectoryOfTheRootIsLoadedAndItsReportsComeInTheTreesOrder)
{
    const std::vector<std::string> directories = {"a", "b", "c", "d", "e"};
    std::vector<std::string> expected;
    const std::string root = fs::canonical(folder).string();
    for (const std::string& directory : directories) {
        fs::create_directories(folder / directory / "inner");
        writeText(folder / directory / "file.txt", directory);
        writeText(folder / directory / "inner" / "deep.txt", directory + directory);
        writeText(folder / directory / "inner" / "bad\xFF", "?");
        expected.push_back(root + "/" + directory + "/inner/bad\xFF: not a phone name");
        writeText(folder / directory / "not\xFE", "?");
        expected.push_back(root + "/" + directory + "/not\xFE: not a phone name");
        writeText(folder / (directory + ".txt"), "top"); // files between the directories
    }
    EXPECT_EQ(emu.mount(folder), expected);

    const std::map<std::u16string, EntryInfo> loaded = everything(emu.fileSystem());
    EXPECT_EQ(loaded.size(), directories.size() * 5);
    for (const std::string& directory : directories) {
        const std::u16string name(directory.begin(), directory.end());
        SCOPED_TRACE(directory);
        ASSERT_TRUE(loaded.count(name + u"/inner/deep.txt"));
        EXPECT_EQ(loaded.at(name + u"/inner/deep.txt").size, 2u);
        EXPECT_EQ(loaded.at(name + u"/file.txt").size, 1u);
        EXPECT_EQ(loaded.at(name).kind, EntryKind::Directory);
        EXPECT_EQ(loaded.at(name + u".txt").size, 3u);
    }
}

std::vector<HostDirectoryEntry> listing(const std::string& kinds)
{
    // One entry per letter: 'd' a directory, 'f' a file, 'u' one whose kind the listing does not tell.
    std::vector<HostDirectoryEntry> entries;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        const unsigned char type = kinds[i] == 'd' ? DT_DIR : kinds[i] == 'f' ? DT_REG : DT_UNKNOWN;
        entries.push_back({std::string(1, static_cast<char>('a' + i)) + kinds[i], type});
    }
    return entries;
}

std::vector<std::string> runs(const std::vector<std::vector<HostDirectoryEntry>>& split)
{
    std::vector<std::string> texts;
    for (const std::vector<HostDirectoryEntry>& run : split) {
        std::string text;
        for (const HostDirectoryEntry& entry : run)
            text += entry.name.substr(1);
        texts.push_back(text);
    }
    return texts;
}

TEST(HostScanSplitTest, RunsKeepTheOrderLoseNothingAndShareTheDirectories)
{
    const struct {
        std::string kinds;
        std::size_t parts;
        std::vector<std::string> expected;
    } cases[] = {
        {"", 2, {""}},                           // nothing to walk is still one walk
        {"fff", 2, {"fff"}},                     // no directory to share
        {"fdf", 2, {"fdf"}},                     // one directory: nothing to share either
        {"dd", 2, {"d", "d"}},
        {"fdfdf", 2, {"fdf", "df"}},             // files go with the directory before them
        {"dddd", 2, {"dd", "dd"}},
        {"ddddd", 2, {"dd", "ddd"}},
        {"dudf", 2, {"d", "udf"}},               // an unknown kind may be a directory
        {"dd", 3, {"d", "d"}},                   // no more runs than directories
        {"dddddd", 3, {"dd", "dd", "dd"}},
        {"dddd", 1, {"dddd"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kinds + " in " + std::to_string(c.parts));
        EXPECT_EQ(runs(splitForScans(listing(c.kinds), c.parts)), c.expected);
    }
}

} // namespace
} // namespace emulator::test
