/*
 * Checks directory listing by pattern, file attributes and file identity against real files in a
 * scratch folder. The fixture creates "dir" under its root, tests add entries through the host's
 * file system, and the code under test reaches the same entries through PC paths on drive C:. A
 * FindFile already stands on its first match once constructed, so the tests check found(), read
 * data(), and then call next().
 */
#include "platform/shell/FindFile.h"

#include "shell/ScratchFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using shell::FindFile;
using shell::GetFileAttributesW;
using shell::WIN32_FIND_DATAW;

constexpr com::DWORD directory = shell::FILE_ATTRIBUTE_DIRECTORY;
// Expected alone, for an entry that has none of the other attributes.
constexpr com::DWORD normal = shell::FILE_ATTRIBUTE_NORMAL;
constexpr com::DWORD readOnly = shell::FILE_ATTRIBUTE_READONLY;
constexpr com::DWORD link = shell::FILE_ATTRIBUTE_REPARSE_POINT;

// Copies char by char without decoding, so it is right for ASCII text only.
std::u16string widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }

// "name" per entry found, in order.
std::vector<std::u16string> namesFound(const std::u16string& pattern)
{
    std::vector<std::u16string> names;
    // The constructor has already looked for the first match, so the loop tests found() before it
    // calls next(); calling next() first would lose an entry.
    for (FindFile find(pattern); find.found(); find.next())
        names.emplace_back(find.data().cFileName);
    return names;
}

std::uint64_t ticksOf(const com::FILETIME& time)
{
    return (std::uint64_t{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

class FindFileTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and runs this before the body, so "dir" is
    // there before a test writes files into it.
    void SetUp() override { fs::create_directories(scratch_.root() / "dir"); }

    // Paths are relative to the scratch root and use the host's "/": "dir/a" is what the tests
    // look up as C:\dir\a.
    void file(const std::string& path, const std::string& bytes = {}) const { scratch_.write(path, bytes); }

    shell::test::ScratchFolder scratch_{"find-file-test"};
};

TEST_F(FindFileTest, DotsFirstThenTheEntriesByNameIgnoringCase)
{
    file("dir/b.txt");
    file("dir/A.txt");
    file("dir/a2.TXT");
    fs::create_directory(scratch_.root() / "dir" / "c");
    // The folder "c" takes its place among the files by name; only the dots come ahead of the
    // order.
    EXPECT_EQ(namesFound(u"C:\\dir\\*.*"),
              (std::vector<std::u16string>{u".", u"..", u"A.txt", u"a2.TXT", u"b.txt", u"c"}));
    // "/" separates as well, and the drive letter may be lower case.
    EXPECT_EQ(namesFound(u"c:/dir/*"), namesFound(u"C:\\dir\\*.*"));
}

TEST_F(FindFileTest, NamesDifferingOnlyInCaseAreBothListedInAFixedOrder)
{
    // Needs a host file system that tells upper and lower case apart; otherwise both calls would
    // write one file.
    file("dir/readme");
    file("dir/README");
    // The pattern matches both, as case is ignored. The names are equal by that rule too, so a
    // second comparison has to settle their order, and it puts the capitals first.
    EXPECT_EQ(namesFound(u"C:\\dir\\readme"), (std::vector<std::u16string>{u"README", u"readme"}));
}

TEST_F(FindFileTest, ADriveRootHasNoDots)
{
    file("top.txt");
    // "dir" comes from SetUp.
    const std::vector<std::u16string> expected{u"dir", u"top.txt"};
    EXPECT_EQ(namesFound(u"C:\\*.*"), expected);
    EXPECT_EQ(namesFound(u"C:\\\\*.*"), expected); // a drive root with a "\" added, as a dropped "C:\" gives
    // Without a separator after the colon, the pattern is still looked up in the root.
    EXPECT_EQ(namesFound(u"C:*.*"), expected);
}

TEST_F(FindFileTest, PatternsMatchAsOnThePc)
{
    for (const char* name : {"a", "a.b", "a.txt", "A.TXT.bak", "ab.txt", "b.doc", "readme", ".hidden", "x.y.z"})
        file(std::string("dir/") + name);
    struct Case {
        const char16_t* pattern;
        std::vector<std::u16string> names;
    };
    // Expected names are in listing order. "*" crosses dots when no dot follows it, which is why
    // "*z" finds x.y.z, while "*.txt" needs the last extension to be txt.
    const Case cases[] = {
        {u"*.txt", {u"a.txt", u"ab.txt"}}, // "*" before a dot stops at the last dot: not A.TXT.bak
        {u"*.TXT", {u"a.txt", u"ab.txt"}},
        {u"a.*", {u"a", u"a.b", u"a.txt", u"A.TXT.bak"}}, // ".*" also matches no extension at all
        {u"?.txt", {u"a.txt"}},
        {u"??.txt", {u"a.txt", u"ab.txt"}}, // "?" matches nothing at a dot
        {u"a?b", {}},                        // ... and never the dot itself
        {u"*.", {u".", u"..", u"a", u"readme"}}, // names without an extension, the dots too
        {u"a*", {u"a", u"a.b", u"a.txt", u"A.TXT.bak", u"ab.txt"}},
        {u"*z", {u"x.y.z"}},
        {u"*.y.*", {u"x.y.z"}},
        {u"READ*E", {u"readme"}},
        {u"b.doc", {u"b.doc"}},
        {u".*", {u".", u"..", u".hidden"}},
        {u"nothing*", {}},
        {u"", {}},
    };
    for (const Case& c : cases) {
        // Narrows each unit to a char for the trace, which works because the patterns are ASCII.
        SCOPED_TRACE(std::string(c.pattern, c.pattern + std::char_traits<char16_t>::length(c.pattern)));
        EXPECT_EQ(namesFound(u"C:\\dir\\" + std::u16string(c.pattern)), c.names);
    }
    // The nine files and the two dots.
    EXPECT_EQ(namesFound(u"C:\\dir\\*").size(), 11u);
}

TEST_F(FindFileTest, WhatAnEntryReports)
{
    file("dir/data.bin", "12345");
    file("dir/fixed.txt", "x");
    // With no write permission left, the file should be reported as read-only.
    fs::permissions(scratch_.root() / "dir" / "fixed.txt", fs::perms::owner_read | fs::perms::group_read);
    fs::create_directory(scratch_.root() / "dir" / "sub");
    // A relative link target is resolved from the link's own folder, so "sub" means dir/sub. The
    // link below points to nothing.
    fs::create_directory_symlink("sub", scratch_.root() / "dir" / "to-sub");
    fs::create_symlink("missing", scratch_.root() / "dir" / "dangling");
    // 1 January 2024 and 2 February 2024, 00:00:00.5 UTC.
    const timespec times[2] = {{1'704'067'200, 500'000'000}, {1'706'832'000, 500'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, (scratch_.root() / "dir" / "data.bin").c_str(), times, 0), 0);

    struct Expected {
        com::DWORD attributes;
        com::DWORD sizeLow;
    };
    // Keyed by name, so the checks below don't depend on the order; at() throws for an entry that
    // was not listed, which fails the test.
    std::map<std::u16string, Expected> found;
    for (FindFile find(u"C:\\dir\\*.*"); find.found(); find.next()) {
        const WIN32_FIND_DATAW& data = find.data();
        found[data.cFileName] = {data.dwFileAttributes, data.nFileSizeLow};
        EXPECT_EQ(data.nFileSizeHigh, 0u);
        if (std::u16string(data.cFileName) == u"data.bin") {
            EXPECT_EQ(ticksOf(data.ftLastAccessTime), 133'485'408'005'000'000u);
            EXPECT_EQ(ticksOf(data.ftLastWriteTime), 133'513'056'005'000'000u);
            EXPECT_GT(ticksOf(data.ftCreationTime), ticksOf(data.ftLastWriteTime)); // the change: now
        }
    }
    const auto attributes = [&](const char16_t* name) { return found.at(name).attributes; };
    EXPECT_EQ(attributes(u"."), directory);
    EXPECT_EQ(attributes(u".."), directory);
    EXPECT_EQ(attributes(u"data.bin"), normal);
    EXPECT_EQ(found.at(u"data.bin").sizeLow, 5u);
    EXPECT_EQ(attributes(u"fixed.txt"), readOnly);
    EXPECT_EQ(attributes(u"sub"), directory);
    EXPECT_EQ(found.at(u"sub").sizeLow, 0u); // a folder has no size
    // The directory bit comes from the link's target, so the dangling link below has only the link
    // bit.
    EXPECT_EQ(attributes(u"to-sub"), directory | link);
    EXPECT_EQ(attributes(u"dangling"), link);

    EXPECT_EQ(GetFileAttributesW(u"C:\\dir\\data.bin"), normal);
    EXPECT_EQ(GetFileAttributesW(u"C:\\dir\\to-sub"), directory | link);
    // A trailing separator is accepted after a folder, but after a file, as in the check on
    // data.bin below, it makes the path invalid.
    EXPECT_EQ(GetFileAttributesW(u"C:\\dir\\"), directory);
    EXPECT_EQ(GetFileAttributesW(u"C:\\"), directory);
    EXPECT_EQ(GetFileAttributesW(u"C:\\dir\\data.bin\\"), shell::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(u"C:\\dir\\none"), shell::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(u"Q:\\dir"), shell::INVALID_FILE_ATTRIBUTES); // a drive nobody mapped
    EXPECT_EQ(GetFileAttributesW(u""), shell::INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(GetFileAttributesW(nullptr), shell::INVALID_FILE_ATTRIBUTES);
}

TEST_F(FindFileTest, AFileBeyondFourGibibytesHasAHighSize)
{
    const fs::path big = scratch_.root() / "dir" / "big";
    file("dir/big");
    // Sparse: takes no room.
    fs::resize_file(big, (std::uint64_t{5} << 32) + 3);
    FindFile find(u"C:\\dir\\big");
    ASSERT_TRUE(find.found());
    EXPECT_EQ(find.data().nFileSizeHigh, 5u);
    EXPECT_EQ(find.data().nFileSizeLow, 3u);
}

TEST_F(FindFileTest, NamesThePcCannotReachAreNotListed)
{
    // On the host the backslash is an ordinary character of one file name; in a PC path it would
    // separate a folder "back" from "slash".
    file("dir/back\\slash"); // the PC would read another path
    file("dir/" + std::string(255, 'n')); // the host's longest name fits the PC's buffers
    EXPECT_EQ(namesFound(u"C:\\dir\\*"), (std::vector<std::u16string>{u".", u"..", widen(std::string(255, 'n'))}));
}

TEST_F(FindFileTest, MissingFoldersFindNothing)
{
    // A folder that doesn't exist, a drive that isn't mapped, and an existing folder with an empty
    // pattern after the separator.
    for (const char16_t* pattern : {u"C:\\none\\*.*", u"Q:\\*.*", u"C:\\dir\\"}) {
        FindFile find(pattern);
        EXPECT_FALSE(find.found());
        // data() may be read after a failed search and then holds an empty name; next() must not
        // start anything new.
        EXPECT_EQ(find.data().cFileName[0], u'\0');
        EXPECT_FALSE(find.next());
    }
}

TEST_F(FindFileTest, AnEntryRemovedWhileListingIsPassedOver)
{
    file("dir/a");
    file("dir/b");
    file("dir/c");
    // "?" matches one character but never a dot, so "." and ".." stay out and "a" comes first.
    FindFile find(u"C:\\dir\\?");
    ASSERT_TRUE(find.found());
    EXPECT_EQ(std::u16string(find.data().cFileName), u"a");
    // Removed after the search has begun but before it reaches "b", so next() has to go on to "c"
    // instead of stopping or reporting a file that is gone.
    fs::remove(scratch_.root() / "dir" / "b");
    ASSERT_TRUE(find.next());
    EXPECT_EQ(std::u16string(find.data().cFileName), u"c");
    EXPECT_FALSE(find.next());
    EXPECT_FALSE(find.found());
}

TEST_F(FindFileTest, IdentityFollowsLinksAndSpellings)
{
    // Both files are empty, so the check that they differ shows that identity doesn't rest on
    // content or size.
    file("dir/one");
    file("dir/two");
    fs::create_symlink("one", scratch_.root() / "dir" / "to-one");
    const auto one = shell::fileIdentity(u"C:\\dir\\one");
    ASSERT_TRUE(one.has_value());
    // Reached through a link and with "/" as separator, it must still equal the identity of the
    // target.
    EXPECT_EQ(shell::fileIdentity(u"C:/dir/to-one"), one);
    EXPECT_EQ(shell::fileIdentity(u"C:\\dir\\..\\dir\\one"), one);
    EXPECT_NE(shell::fileIdentity(u"C:\\dir\\two"), one);
    // A path that leads to no file gives no value, so two missing files would compare equal;
    // callers must check has_value() first.
    EXPECT_EQ(shell::fileIdentity(u"C:\\dir\\three"), std::nullopt);
    EXPECT_EQ(shell::fileIdentity(u"Q:\\one"), std::nullopt);
}

} // namespace
