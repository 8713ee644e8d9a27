/*
 * Converts host paths to PC paths on drive Z:, cuts PC paths into drive, folder, name and
 * extension, and asks for the temporary folder. The first two work on text alone, with no file
 * needed. The temporary folder follows the TMPDIR variable of the process, which is why those
 * tests run in a fixture that guards it.
 */
#include "platform/shell/PcPath.h"
#include "platform/shell/SplitPath.h"
#include "platform/shell/TempPath.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

using shell::SplitPath;

TEST(PcPath, HostPathsAreWrittenOnDriveZ)
{
    EXPECT_EQ(shell::pcPathFromHost("/tmp/a b/c.txt"), u"Z:\\tmp\\a b\\c.txt");
    EXPECT_EQ(shell::pcPathFromHost("/"), u"Z:\\");
    EXPECT_EQ(shell::pcPathFromHost("rel/x"), u"rel\\x"); // relative stays relative
    // The two UTF-8 bytes c3 a9 become the single unit U+00E9, so host names are decoded and not
    // widened byte by byte.
    EXPECT_EQ(shell::pcPathFromHost("/t/\xc3\xa9"), u"Z:\\t\\\u00e9");
}

TEST(SplitPath, CutsAsTheCLibraryDoes)
{
    struct Case {
        std::u16string path;
        SplitPath parts;
    };
    // The folder part ends with the last separator of either kind, and the extension starts at the
    // last dot after it. So "file.tar.gz" gives "file.tar" and ".gz", while ".profile" is all
    // extension and has no name.
    const Case cases[] = {
        {u"C:\\dir\\sub\\file.tar.gz", {u"C:", u"\\dir\\sub\\", u"file.tar", u".gz"}},
        {u"Z:/opt/bin/kivexp", {u"Z:", u"/opt/bin/", u"kivexp", u""}},
        {u"C:\\dir.d\\file", {u"C:", u"\\dir.d\\", u"file", u""}}, // a dot of the folder is no extension
        {u"C:file.txt", {u"C:", u"", u"file", u".txt"}},
        {u"\\a/b\\", {u"", u"\\a/b\\", u"", u""}},
        {u".profile", {u"", u"", u"", u".profile"}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        const SplitPath parts = shell::_wsplitpath(c.path);
        EXPECT_EQ(parts.drive, c.parts.drive);
        EXPECT_EQ(parts.dir, c.parts.dir);
        EXPECT_EQ(parts.fname, c.parts.fname);
        EXPECT_EQ(parts.ext, c.parts.ext);
        // The parts joined again must give the path unchanged: nothing is lost, and slashes stay
        // as they were written.
        EXPECT_EQ(parts.drive + parts.dir + parts.fname + parts.ext, c.path);
    }
}

// Sets TMPDIR for the test and puts the old value back.
class TempPathTest : public testing::Test {
protected:
    void SetUp() override
    {
        if (const char* old = std::getenv("TMPDIR"))
            saved_ = old;
    }
    void TearDown() override
    {
        if (saved_)
            ::setenv("TMPDIR", saved_->c_str(), 1);
        else
            ::unsetenv("TMPDIR");
    }

    static std::u16string tempPath()
    {
        // The buffer starts with text in it, so a call that wrote nothing could not pass for one
        // that stored an empty path.
        char16_t buffer[300] = u"/";
        const com::DWORD length = shell::GetTempPathW(300, buffer);
        const std::u16string path(buffer);
        EXPECT_EQ(length, path.size());
        return path;
    }

private:
    // Empty when TMPDIR was not set at all, which is kept apart from a TMPDIR set to an empty
    // string so that TearDown can restore either state.
    std::optional<std::string> saved_;
};

TEST_F(TempPathTest, IsTheHostsTemporaryFolderWithATrailingSeparator)
{
    ::unsetenv("TMPDIR");
    EXPECT_EQ(tempPath(), u"Z:\\tmp\\");
    ::setenv("TMPDIR", "", 1);
    EXPECT_EQ(tempPath(), u"Z:\\tmp\\");
    ::setenv("TMPDIR", "/var/scratch/", 1);
    EXPECT_EQ(tempPath(), u"Z:\\var\\scratch\\");
    ::setenv("TMPDIR", "/var//scratch/../tmp2", 1);
    // The doubled slash and the ".." are folded away: /var//scratch/../tmp2 becomes /var/tmp2
    // before it is written the PC way.
    EXPECT_EQ(tempPath(), u"Z:\\var\\tmp2\\");
    ::setenv("TMPDIR", "rel", 1);
    // A relative folder is made absolute. What comes before "rel" depends on where the tests are
    // run, so only the two ends are checked.
    const std::u16string relative = tempPath();
    EXPECT_EQ(relative.substr(0, 3), u"Z:\\");
    EXPECT_EQ(relative.substr(relative.size() - 5), u"\\rel\\");
}

TEST_F(TempPathTest, TooSmallABufferIsLeftAsItWasAndTheNeedAnswered)
{
    ::setenv("TMPDIR", "/abc", 1); // "Z:\abc\": 7 units
    char16_t buffer[8] = u"/";
    // A failed call answers the size needed with the null, 7 + 1 = 8; a successful one answers the
    // length without it, 7. An answer larger than the size passed in therefore means that the
    // buffer was too small.
    EXPECT_EQ(shell::GetTempPathW(7, buffer), 8u);
    EXPECT_EQ(std::u16string(buffer), u"/");
    EXPECT_EQ(shell::GetTempPathW(0, nullptr), 8u);
    EXPECT_EQ(shell::GetTempPathW(8, buffer), 7u);
    EXPECT_EQ(std::u16string(buffer), u"Z:\\abc\\");
}

} // namespace
