#include "ScratchFolder.h"

#include "platform/shell/DeleteFile.h"
#include "platform/shell/PcFile.h"
#include "platform/shell/ReplacementFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using shell::PcFile;
using shell::ReplacementFile;
using shell::test::ScratchFolder;

TEST(PcFile, OnlyAnExistingFileOpensForReading)
{
    ScratchFolder folder("kiv-pcfile");
    folder.write("a.txt", "abc");
    std::filesystem::create_directory(folder.root() / "dir");
    EXPECT_TRUE(PcFile::openForReading(u"C:\\a.txt").isOpen());
    EXPECT_TRUE(PcFile::openForReading(u"c:/A.txt").isOpen() == false); // the host's names keep their case
    EXPECT_FALSE(PcFile::openForReading(u"C:\\missing.txt").isOpen());
    EXPECT_FALSE(PcFile::openForReading(u"C:\\dir").isOpen());
    EXPECT_FALSE(PcFile::openForReading(u"Q:\\a.txt").isOpen()); // a drive nobody mapped
}

TEST(PcFile, DeleteFileRemovesFilesOnly)
{
    ScratchFolder folder("kiv-delete");
    folder.write("a.txt", "abc");
    std::filesystem::create_directory(folder.root() / "dir");
    EXPECT_EQ(shell::DeleteFileW(u"C:\\a.txt"), 1);
    EXPECT_EQ(shell::DeleteFileW(u"C:\\a.txt"), 0);
    EXPECT_EQ(shell::DeleteFileW(u"C:\\dir"), 0);
    EXPECT_EQ(shell::DeleteFileW(u"Q:\\a.txt"), 0);
    EXPECT_EQ(folder.listing(), "dir");
}

TEST(ReplacementFile, TakesThePathsPlaceOnlyWhenCommitted)
{
    ScratchFolder folder("kiv-replace");
    folder.write("old.bin", "old bytes");
    ::chmod((folder.root() / "old.bin").c_str(), 0640);
    {
        ReplacementFile file(u"C:\\old.bin");
        ASSERT_TRUE(file.isOpen());
        ASSERT_TRUE(file.write("new", 3));
        EXPECT_EQ(folder.read("old.bin"), "old bytes"); // still the old one while writing
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(folder.read("old.bin"), "new");
    EXPECT_EQ(std::filesystem::status(folder.root() / "old.bin").permissions(),
              std::filesystem::perms(0640)); // the old file's permissions
    EXPECT_EQ(folder.listing(), "old.bin");

    {
        ReplacementFile abandoned(u"C:\\old.bin");
        ASSERT_TRUE(abandoned.write("partial", 7));
        ReplacementFile fresh(u"C:/fresh.bin");
        ASSERT_TRUE(fresh.commit()); // an empty file
    }
    EXPECT_EQ(folder.read("old.bin"), "new");
    EXPECT_EQ(folder.read("fresh.bin"), "");
    EXPECT_EQ(folder.listing(), "fresh.bin old.bin"); // nothing left behind
}

TEST(ReplacementFile, ALinkHasTheFileItLeadsToReplaced)
{
    ScratchFolder folder("kiv-replace-link");
    folder.write("target.bin", "old");
    std::filesystem::create_symlink(folder.root() / "target.bin", folder.root() / "link.bin");
    ReplacementFile file(u"C:\\link.bin");
    ASSERT_TRUE(file.write("new", 3));
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(std::filesystem::is_symlink(folder.root() / "link.bin"));
    EXPECT_EQ(folder.read("target.bin"), "new");
}

TEST(ReplacementFile, CannotBeMadeWhereNoFileCanBe)
{
    ScratchFolder folder("kiv-replace-refused");
    std::filesystem::create_directory(folder.root() / "dir");
    for (const std::u16string path : {u"C:\\dir", u"C:\\dir\\", u"C:\\missing\\x.bin", u"Q:\\x.bin", u""}) {
        ReplacementFile file(path);
        EXPECT_FALSE(file.isOpen());
        EXPECT_FALSE(file.write("x", 1));
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(folder.listing(), "dir");
}

} // namespace
