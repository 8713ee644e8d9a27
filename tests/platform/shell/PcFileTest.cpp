/*
 * Exercises opening, deleting and replacing files in a real host folder mapped as drive C:. A
 * ReplacementFile is opened, written and then committed; until the commit the path keeps its old
 * content, and an object destroyed without a commit leaves nothing behind. The placement decides
 * what happens to a name already in use: throughLinks replaces the file a link leads to, ownerOnly
 * replaces the link itself, and ownerOnlyNew refuses the name.
 */
#include "ScratchFolder.h"

#include "platform/shell/DeleteFile.h"
#include "platform/shell/PcFile.h"
#include "platform/shell/ReplacementFile.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using shell::PcFile;
using shell::ReplacementFile;
using Placement = shell::ReplacementFile::Placement;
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
    // The first call has removed the name, so the same call now answers 0, as it does for a folder
    // or an unmapped drive.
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
        ReplacementFile file(u"C:\\old.bin", Placement::throughLinks);
        ASSERT_TRUE(file.isOpen());
        ASSERT_TRUE(file.write("new", 3));
        EXPECT_EQ(folder.read("old.bin"), "old bytes"); // still the old one while writing
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(folder.read("old.bin"), "new");
    EXPECT_EQ(std::filesystem::status(folder.root() / "old.bin").permissions(),
              std::filesystem::perms(0640)); // the old file's permissions
    // A single name shows that the commit leaves no working file beside the finished one.
    EXPECT_EQ(folder.listing(), "old.bin");

    {
        // This object is destroyed without a commit, so its 7 bytes must vanish and old.bin must
        // keep "new". It stays open while fresh.bin is made in the same folder, so neither may
        // disturb the other.
        ReplacementFile abandoned(u"C:\\old.bin", Placement::throughLinks);
        ASSERT_TRUE(abandoned.write("partial", 7));
        ReplacementFile fresh(u"C:/fresh.bin", Placement::throughLinks);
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
    // The object is still alive when the checks below run, which shows that the commit itself puts
    // the bytes in place, not the destructor.
    ReplacementFile file(u"C:\\link.bin", Placement::throughLinks);
    ASSERT_TRUE(file.write("new", 3));
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(std::filesystem::is_symlink(folder.root() / "link.bin"));
    EXPECT_EQ(folder.read("target.bin"), "new");
}

TEST(ReplacementFile, CannotBeMadeWhereNoFileCanBe)
{
    ScratchFolder folder("kiv-replace-refused");
    std::filesystem::create_directory(folder.root() / "dir");
    for (const Placement placement : {Placement::throughLinks, Placement::ownerOnly, Placement::ownerOnlyNew}) {
        // None of these can name a file: a folder, the same with a trailing separator, a path that
        // leads back to the root of C:, a missing parent folder, an unmapped drive and an empty
        // path. With three placements that makes 18 cases.
        for (const std::u16string path :
             {u"C:\\dir", u"C:\\dir\\", u"C:\\dir\\..", u"C:\\missing\\x.bin", u"Q:\\x.bin", u""}) {
            ReplacementFile file(path, placement);
            EXPECT_FALSE(file.isOpen());
            // A ReplacementFile that failed to open may still be used: write and commit just
            // answer false, so a caller that checks only the commit also learns of the failure.
            EXPECT_FALSE(file.write("x", 1));
            EXPECT_FALSE(file.commit());
        }
    }
    EXPECT_EQ(folder.listing(), "dir");
}

// A private copy is its owner's alone, whatever the process's mask or the file it replaces allowed, and
// takes the path itself: a link there is replaced, and the file it led to keeps its bytes.
TEST(ReplacementFile, APrivateCopyIsTheOwnersAloneAndReplacesALinkItself)
{
    ScratchFolder folder("kiv-replace-private");
    folder.write("victim.bin", "victim");
    folder.write("old.bin", "old");
    ::chmod((folder.root() / "old.bin").c_str(), 0644);
    std::filesystem::create_symlink(folder.root() / "victim.bin", folder.root() / "link.bin");
    // The mask takes bits away from the mode asked for at creation: 0600 under 0277 would come out
    // as 0400. The expected 0600 therefore has to be set in a way the mask does not touch. The
    // mask belongs to the whole process, so it is put back after the loop.
    const mode_t mask = ::umask(0277); // would leave the owner unable even to write
    // The three starting points are a file that others may read (0644), a link and a free name.
    // All three must end as plain files with mode 0600.
    for (const std::u16string path : {u"C:\\old.bin", u"C:\\link.bin", u"C:\\new.bin"}) {
        ReplacementFile file(path, Placement::ownerOnly);
        ASSERT_TRUE(file.write("copy", 4));
        ASSERT_TRUE(file.commit());
    }
    ::umask(mask);
    for (const std::string name : {"old.bin", "link.bin", "new.bin"}) {
        const std::filesystem::path path = folder.root() / name;
        // This check is needed beside the next one because status follows links: for a surviving
        // link it would report the mode of victim.bin.
        EXPECT_FALSE(std::filesystem::is_symlink(path)) << name;
        EXPECT_EQ(std::filesystem::status(path).permissions(), std::filesystem::perms(0600)) << name;
        EXPECT_EQ(folder.read(name), "copy") << name;
    }
    EXPECT_EQ(folder.read("victim.bin"), "victim");
    EXPECT_EQ(folder.listing(), "link.bin new.bin old.bin victim.bin");
}

// Under a name that must be new, whatever is found there stays as it was, a link and what it leads to too.
TEST(ReplacementFile, APrivateCopyUnderANewNameNeverTakesAnExistingOne)
{
    ScratchFolder folder("kiv-replace-new");
    folder.write("victim.bin", "victim");
    std::filesystem::create_symlink(folder.root() / "victim.bin", folder.root() / "link.bin");
    // The target is never created, so a test for existence that follows links would call
    // dangling.bin free although the name is taken.
    std::filesystem::create_symlink(folder.root() / "nowhere.bin", folder.root() / "dangling.bin");
    for (const std::u16string path : {u"C:\\victim.bin", u"C:\\link.bin", u"C:\\dangling.bin"}) {
        ReplacementFile file(path, Placement::ownerOnlyNew);
        // A taken name is refused when the object is made, before a byte is written.
        EXPECT_FALSE(file.isOpen());
        EXPECT_FALSE(file.commit());
    }
    {
        ReplacementFile file(u"C:\\new.bin", Placement::ownerOnlyNew);
        ASSERT_TRUE(file.write("copy", 4));
        // Taken while the copy was being written: the name is still not taken from its owner.
        folder.write("new.bin", "theirs");
        // The name was free when the object was made, so only the commit can notice that it has
        // been taken since. With a check at the opening alone, "theirs" would be overwritten.
        EXPECT_FALSE(file.commit());
    }
    EXPECT_EQ(folder.read("new.bin"), "theirs");
    {
        ReplacementFile file(u"C:\\fresh.bin", Placement::ownerOnlyNew);
        ASSERT_TRUE(file.write("copy", 4));
        ASSERT_TRUE(file.commit());
    }
    EXPECT_EQ(folder.read("fresh.bin"), "copy");
    EXPECT_EQ(std::filesystem::status(folder.root() / "fresh.bin").permissions(), std::filesystem::perms(0600));
    EXPECT_EQ(folder.read("victim.bin"), "victim");
    // Reads the link's own text, so a link that had been swapped for a file or pointed elsewhere
    // would fail here.
    EXPECT_EQ(std::filesystem::read_symlink(folder.root() / "link.bin"), folder.root() / "victim.bin");
    // A file created through the dangling link would have appeared under this name.
    EXPECT_FALSE(std::filesystem::exists(folder.root() / "nowhere.bin"));
    EXPECT_EQ(folder.listing(), "dangling.bin fresh.bin link.bin new.bin victim.bin");
}

} // namespace
