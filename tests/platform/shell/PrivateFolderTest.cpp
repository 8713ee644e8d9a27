/*
 * Follows a PrivateFolder from its making under the host's temporary folder to its removal when
 * the object goes. It hands out numbered sub-folders, remembers which ones it made, and takes away
 * only those, and only when they are empty. Its paths have the PC form, so the tests turn them
 * back into host paths to inspect modes and contents.
 */
#include "ScratchFolder.h"

#include "platform/shell/PrivateFolder.h"
#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;
using shell::PrivateFolder;
using shell::test::ScratchFolder;

// The host's temporary folder is a scratch folder for the test.
class PrivateFolderTest : public testing::Test {
protected:
    // The scratch folder has to be made before TMPDIR points to it, because ScratchFolder finds
    // its own place through temp_directory_path, which reads TMPDIR.
    PrivateFolderTest() : temp("kiv-private")
    {
        if (const char* old = std::getenv("TMPDIR"))
            saved_ = old;
        ::setenv("TMPDIR", temp.root().c_str(), 1);
    }
    ~PrivateFolderTest() override
    {
        if (saved_)
            ::setenv("TMPDIR", saved_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    // The host path of a folder written the PC way with its trailing "\".
    static fs::path hostOf(const std::u16string& pcPath)
    {
        // Meant for a folder that was really made: one that failed has an empty PC path, with no
        // separator to cut off.
        return *System::Io::hostPath(pcPath.substr(0, pcPath.size() - 1));
    }
    // A link is reported as itself and not followed, so a link standing in a folder's place would
    // not pass with its target's mode.
    static fs::perms permissions(const fs::path& path) { return fs::symlink_status(path).permissions(); }

    ScratchFolder temp;

private:
    std::optional<std::string> saved_;
};

TEST_F(PrivateFolderTest, IsMadeFreshForEachOwnerAndOpenToItAlone)
{
    // Under this mask a folder asked for with 0700 would come out as 0500, without the write right
    // needed to create sub-folders. The 0700 expected below must be reached in spite of it.
    const mode_t mask = ::umask(0277); // would leave the owner unable to make anything inside
    {
        PrivateFolder first;
        PrivateFolder second;
        ASSERT_TRUE(first.isMade());
        ASSERT_TRUE(second.isMade());
        EXPECT_NE(first.pcPath(), second.pcPath());
        for (const PrivateFolder* folder : {&first, &second}) {
            const fs::path host = hostOf(folder->pcPath());
            EXPECT_EQ(host.parent_path(), temp.root());
            EXPECT_EQ(host.filename().string().substr(0, 4), "kiv-");
            EXPECT_TRUE(fs::is_directory(fs::symlink_status(host)));
            EXPECT_EQ(permissions(host), fs::perms(0700));
        }

        EXPECT_EQ(first.makeSubFolder(), first.pcPath() + u"1\\");
        fs::create_directory(hostOf(first.pcPath()) / "2"); // a name found taken is passed over
        // The number 2 is used up by the folder found there, so the next free one is 3.
        EXPECT_EQ(first.makeSubFolder(), first.pcPath() + u"3\\");
        EXPECT_EQ(permissions(hostOf(first.pcPath()) / "3"), fs::perms(0700));
        // Each PrivateFolder counts for itself, so the second starts again at 1.
        EXPECT_EQ(second.makeSubFolder(), second.pcPath() + u"1\\");
        // The test made this one, so first would not remove it. Left in place, it would keep
        // first's folder from being empty, and the listing below would still show that folder.
        fs::remove(hostOf(first.pcPath()) / "2");
    }
    ::umask(mask);
    EXPECT_EQ(temp.listing(), ""); // both went, with their sub-folders
}

TEST_F(PrivateFolderTest, OnlyWhatItMadeGoesAndOnlyWhenEmpty)
{
    // Kept outside the block, because the path is still needed after the PrivateFolder is gone.
    fs::path host;
    {
        PrivateFolder folder;
        ASSERT_TRUE(folder.isMade());
        host = hostOf(folder.pcPath());
        // This becomes sub-folder "1", which the checks after the block name directly, and the
        // next one becomes "2".
        const std::u16string kept = folder.makeSubFolder();
        const std::u16string emptied = folder.makeSubFolder();
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before any removal is tried.
        std::ofstream(hostOf(kept) / "left.txt") << "left";
        std::ofstream(host / "lock") << "an application's";
        fs::create_directory(host / "theirs");

        folder.removeSubFolder(kept);
        folder.removeSubFolder(emptied);
        folder.removeSubFolder(folder.pcPath() + u"theirs\\"); // not one it made
        EXPECT_TRUE(fs::exists(hostOf(kept) / "left.txt"));
        EXPECT_FALSE(fs::exists(hostOf(emptied)));
        EXPECT_TRUE(fs::exists(host / "theirs"));
    }
    // The destructor met a sub-folder that was not empty and left it, and with it the private
    // folder that holds it.
    EXPECT_TRUE(fs::exists(host / "1" / "left.txt"));
    EXPECT_TRUE(fs::exists(host / "lock"));
    EXPECT_TRUE(fs::exists(host / "theirs"));
    fs::remove_all(host);
}

TEST_F(PrivateFolderTest, IsNotMadeWhereNoFolderCanBe)
{
    ::setenv("TMPDIR", (temp.root() / "missing").c_str(), 1);
    PrivateFolder folder;
    EXPECT_FALSE(folder.isMade());
    // Failure shows as isMade() being false and as empty paths, from makeSubFolder too, rather
    // than as an exception.
    EXPECT_EQ(folder.pcPath(), u"");
    EXPECT_EQ(folder.makeSubFolder(), u"");
    // The missing parent was not created to make room for the private folder.
    EXPECT_EQ(temp.listing(), "");
}

} // namespace
