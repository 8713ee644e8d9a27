/*
 * Exercises the phone's file system model directly by path, without the COM interfaces. Most tests
 * start from the fixture's small tree and check the error, the data and the metadata that come
 * back when entries are read, written, linked, listed or deleted, with the clock held still so
 * that time stamps can be compared exactly. The remaining tests build models of their own and ask
 * for the same paths repeatedly, to show that an answer depends on what stands in the tree now and
 * not on what was looked up before.
 */
#include "emulator/PhoneFileSystemModel.h"
#include "emulator/PhonePath.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace emulator;

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Every test of this fixture starts with the directory "nv", holding a file and a link to that
// file, and with "shortcut" at the root, a link to "nv".
class PhoneFileSystemModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        // Fixed before the first change, because changes stamp the entries they touch with the
        // clock's time.
        clock->setFixed(1'200'000'000);
        ASSERT_EQ(model.makeDirectory(u"nv"), FsError::None);
        // The second argument is false where the file is new and true in the tests that write over
        // one that exists.
        ASSERT_EQ(model.writeFile(u"nv/data.bin", false, attributes::kDefault, bytes("data")), FsError::None);
        ASSERT_EQ(model.createLink(u"nv", u"shortcut"), FsError::None);
        // The target comes first and the link's own path second. The target is a path from the
        // root, not from the link's directory: it says "nv/data.bin" although the link itself is
        // in "nv".
        ASSERT_EQ(model.createLink(u"nv/data.bin", u"nv/data.lnk"), FsError::None);
    }

    // Shared with the model, so a test that sets the clock changes the time of the model's next
    // stamps. It must be declared before the model, which is built from it.
    std::shared_ptr<PhoneClock> clock = std::make_shared<PhoneClock>();
    PhoneFileSystemModel model{clock};
};

TEST_F(PhoneFileSystemModelTest, LinksAreFollowedForDataAndInsideDirectoriesButReportThemselves)
{
    FileBytes data;
    // Two links on one path: "shortcut" leads into "nv", and "data.lnk" at the end leads on to the
    // file.
    ASSERT_EQ(model.readFile(u"shortcut/data.lnk", data), FsError::None);
    EXPECT_EQ(*data, bytes("data"));

    ExtendedInfo info;
    // A link at the end of the path is not followed here, so mode and size are the link's own:
    // 0xA000 is the type of a link and 0x1FF its nine permission bits.
    ASSERT_EQ(model.extendedInfo(u"nv/data.lnk", info), FsError::None);
    EXPECT_EQ(info.mode, 0xA1FFu); // 0120777
    EXPECT_EQ(info.size, 11u);     // the length of "nv/data.bin"

    std::vector<std::u16string> names;
    ASSERT_EQ(model.list(u"shortcut", ListKind::Links, names), FsError::None);
    EXPECT_EQ(names, std::vector<std::u16string>{u"data.lnk"});
    ASSERT_EQ(model.list(u"", ListKind::Directories, names), FsError::None);
    EXPECT_EQ(names, std::vector<std::u16string>{u"nv"}); // a link to a directory is listed as a link
}

TEST_F(PhoneFileSystemModelTest, AWriteThroughALinkReplacesItsTarget)
{
    // The attributes go with the data to the link's target, and the link stays a link.
    ASSERT_EQ(model.writeFile(u"nv/data.lnk", true, 0x000100BF, bytes("new")), FsError::None);
    FileBytes data;
    ASSERT_EQ(model.readFile(u"nv/data.bin", data), FsError::None);
    EXPECT_EQ(*data, bytes("new"));
    EXPECT_EQ(model.entry(u"nv/data.lnk")->kind, EntryKind::Link);
    EXPECT_EQ(model.entry(u"nv/data.bin")->metadata.attributes, 0x000100BFu);
}

TEST_F(PhoneFileSystemModelTest, ALinkLoopIsRefused)
{
    // This makes "loop1" point at "loop2" before "loop2" exists, which is accepted. The next call
    // closes the circle, and that is accepted too: the loop is reported only when a path has to be
    // followed through it.
    ASSERT_EQ(model.createLink(u"loop2", u"loop1"), FsError::None);
    ASSERT_EQ(model.createLink(u"loop1", u"loop2"), FsError::None);
    FileBytes data;
    EXPECT_EQ(model.readFile(u"loop1", data), FsError::LinkLoop);
}

TEST_F(PhoneFileSystemModelTest, ReadOnlyAndPermanentMasksGuardWritesAndDeletes)
{
    // In the low byte 0xBF lacks the bit 0x40, which makes the file refuse writes, and 0x7F below
    // lacks 0x80, which makes it refuse deletion. Setting the information is not held back by the
    // read-only attributes, as the second call shows.
    ASSERT_EQ(model.setFileInfo(u"nv/data.bin", 0x000100BF, 7), FsError::None); // read-only
    EXPECT_EQ(model.writeFile(u"nv/data.bin", true, attributes::kDefault, {}), FsError::AccessDenied);
    ASSERT_EQ(model.setFileInfo(u"nv/data.bin", 0x0001007F, 7), FsError::None); // permanent
    EXPECT_EQ(model.deleteFile(u"nv/data.bin"), FsError::AccessDenied);
    // One permanent file anywhere below is enough to refuse the tree.
    EXPECT_EQ(model.deleteTree(u"nv"), FsError::AccessDenied);
    EXPECT_TRUE(model.entry(u"nv/data.lnk")); // refused as a whole: nothing went
}

TEST_F(PhoneFileSystemModelTest, ChangesStampTheClockAndTheParent)
{
    // Later than the time in SetUp, so the new stamps can only come from the change that follows.
    clock->setFixed(1'300'000'000);
    ASSERT_EQ(model.putItemFile(u"nv/item", bytes("12")), FsError::None);
    const EntryInfo item = *model.entry(u"nv/item");
    EXPECT_EQ(item.kind, EntryKind::ItemFile);
    EXPECT_EQ(item.metadata.mode & mode::kTypeMask, 0xE000u);
    // The phone's time counts from its own epoch, so it is the clock's value less that epoch,
    // while the other stamps hold the clock's value as it is. The parent is stamped because it
    // gained a name.
    EXPECT_EQ(item.metadata.phoneTime, 1'300'000'000u - PhoneClock::kPhoneEpoch);
    EXPECT_EQ(item.metadata.statusChangeTime, 1'300'000'000u);
    EXPECT_EQ(model.entry(u"nv")->metadata.modificationTime, 1'300'000'000u);
}

// Which error comes back depends on where the path fails: a missing last name is FileNotFound, a
// missing name before it DirectoryNotFound, and a name below a file, or below a link to a file,
// NotDirectory.
TEST_F(PhoneFileSystemModelTest, EveryPathIsAnsweredAsItsNamesAndLinksLeadWhetherALinkIsOnTheWayOrNot)
{
    // One unit past the longest name allowed.
    const std::u16string longName(PhonePath::kMaxNameLength + 1, u'n');
    const struct {
        std::u16string path;
        FsError info;
    } cases[] = {
        {u"", FsError::None},
        {u"nv/data.bin", FsError::None},
        {u"/nv/data.bin/", FsError::None},
        {u"nv/missing", FsError::FileNotFound},
        {u"missing/data.bin", FsError::DirectoryNotFound},
        {u"nv/data.bin/x", FsError::NotDirectory},
        {u"missing/..", FsError::InvalidName}, // every name is checked before any is looked up
        {u"nv//data.bin", FsError::InvalidName},
        {u"nv/" + longName, FsError::NameTooLong},
        {u"shortcut", FsError::None},
        {u"shortcut/data.bin", FsError::None},
        {u"shortcut/missing", FsError::FileNotFound},
        {u"shortcut/missing/x", FsError::DirectoryNotFound},
        {u"nv/data.lnk/x", FsError::NotDirectory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        FileInfo info;
        EXPECT_EQ(model.fileInfo(c.path, info), c.info);
        ExtendedInfo extended;
        EXPECT_EQ(model.extendedInfo(c.path, extended), c.info);
        // This lookup has no error code to compare, so it must be empty exactly where the other
        // two fail.
        EXPECT_EQ(model.entry(c.path).has_value(), c.info == FsError::None);
    }
    FileInfo info;
    ASSERT_EQ(model.fileInfo(u"shortcut/data.lnk", info), FsError::None);
    EXPECT_EQ(info.size, 11u); // the link itself, reached through a link
    std::vector<std::u16string> names;
    // Listing does follow a link at the end of the path, so "shortcut/" gives the files of "nv".
    // The link to a file below is followed as well, and is refused because a file has nothing to
    // list.
    ASSERT_EQ(model.list(u"shortcut/", ListKind::Files, names), FsError::None);
    EXPECT_EQ(names, std::vector<std::u16string>{u"data.bin"});
    EXPECT_EQ(model.list(u"nv/data.lnk", ListKind::Files, names), FsError::NotDirectory);
}

TEST_F(PhoneFileSystemModelTest, ALoaderAddsBelowTheDirectoriesItAddedAsAddWouldByPath)
{
    PhoneFileSystemModel loaded{clock};
    EntryMetadata stamped;
    // An entry that is loaded brings its own stamp: 77 must be found again later, and not the
    // clock's time.
    stamped.phoneTime = 77;
    NewEntry directory{EntryKind::Directory, stamped, {}, {}, nullptr};
    LoadedDirectory nv;
    // A default LoadedDirectory stands for the root. Adding a directory can fill in another one,
    // which later calls take in place of a path.
    ASSERT_EQ(loaded.addBelow(LoadedDirectory(), u"nv", directory, &nv), FsError::None);
    LoadedDirectory deeper;
    ASSERT_EQ(loaded.addBelow(nv, u"deeper", directory, &deeper), FsError::None);
    ASSERT_EQ(loaded.addBelow(deeper, u"data.bin", {EntryKind::File, stamped, bytes("data"), {}, nullptr}),
              FsError::None);
    // The handle of "nv" is still good after entries were added below it. The link's target is a
    // full path from the root even though the link is added by name alone.
    ASSERT_EQ(loaded.addBelow(nv, u"data.lnk", {EntryKind::Link, stamped, {}, u"nv/deeper/data.bin", nullptr}),
              FsError::None);

    FileBytes data;
    ASSERT_EQ(loaded.readFile(u"nv/data.lnk", data), FsError::None);
    EXPECT_EQ(*data, bytes("data"));
    EXPECT_EQ(loaded.entry(u"nv/deeper")->metadata.phoneTime, 77u);
    EXPECT_EQ(loaded.entry(u"nv/deeper/data.bin")->metadata.mode, mode::kFile); // a zero mode takes the default

    const struct {
        std::u16string name;
        FsError expected;
    } refused[] = {
        {u"deeper", FsError::DirectoryExists},
        {u"data.lnk", FsError::FileExists},
        {u"", FsError::InvalidName},
        {u"..", FsError::InvalidName},
        {u"a/b", FsError::InvalidName}, // one name, never a path
        {std::u16string(PhonePath::kMaxNameLength + 1, u'n'), FsError::NameTooLong},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.name.begin(), c.name.end()));
        // The new entry is a directory each time, so what already stands there decides the error:
        // DirectoryExists for the directory, FileExists for the link.
        EXPECT_EQ(loaded.addBelow(nv, c.name, directory), c.expected);
    }
    // These are "nv", "deeper", "data.bin" and "data.lnk"; the root is not counted.
    EXPECT_EQ(loaded.entryCount(), 4u); // nothing refused was added
}

TEST(PhoneFileSystemModelLookUp, APathIsAnsweredByWhatStandsThereNowAfterItsDirectoryWentOrBecameALink)
{
    const struct {
        const char* change;
        // A failed ASSERT in here leaves only the lambda, so the checks after the change still
        // run.
        std::function<void(PhoneFileSystemModel&)> replace;
        FsError info;
        // Tells which file answered: 4 would be the old "data", 6 is "other!" reached through the
        // new link, and 0 means that nothing was filled in.
        std::uint32_t size;
    } cases[] = {
        {"made again, empty",
         [](PhoneFileSystemModel& model) {
             ASSERT_EQ(model.deleteFile(u"nv/data.bin"), FsError::None);
             ASSERT_EQ(model.removeDirectory(u"nv"), FsError::None);
             ASSERT_EQ(model.makeDirectory(u"nv"), FsError::None);
         },
         FsError::FileNotFound, 0},
        {"a link to another directory",
         [](PhoneFileSystemModel& model) {
             ASSERT_EQ(model.deleteTree(u"nv"), FsError::None);
             ASSERT_EQ(model.createLink(u"other", u"nv"), FsError::None);
         },
         FsError::None, 6},
        {"gone", [](PhoneFileSystemModel& model) { ASSERT_EQ(model.deleteTree(u"nv"), FsError::None); },
         FsError::DirectoryNotFound, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        PhoneFileSystemModel model;
        ASSERT_EQ(model.makeDirectory(u"nv"), FsError::None);
        ASSERT_EQ(model.writeFile(u"nv/data.bin", false, attributes::kDefault, bytes("data")), FsError::None);
        ASSERT_EQ(model.makeDirectory(u"other"), FsError::None);
        ASSERT_EQ(model.writeFile(u"other/data.bin", false, attributes::kDefault, bytes("other!")), FsError::None);
        FileInfo info;
        // Asked before the change on purpose: an answer remembered from this call would be wrong
        // after it.
        ASSERT_EQ(model.fileInfo(u"nv/data.bin", info), FsError::None); // the directory was just looked up
        c.replace(model);
        // Cleared, or the 4 from the first lookup would still be there when the second one fails.
        info = {};
        EXPECT_EQ(model.fileInfo(u"nv/data.bin", info), c.info);
        EXPECT_EQ(info.size, c.size);
    }
}

TEST(PhoneFileSystemModelLookUp, EachPathIsAnsweredByItsOwnEntryInWhateverOrderThePathsCome)
{
    PhoneFileSystemModel model;
    ASSERT_EQ(model.makeDirectory(u"dir"), FsError::None);
    // Each file is as long as its letter's place, one byte for "a" up to four for "d", so the size
    // alone shows whether a neighbour's entry was returned.
    for (const std::u16string name : {u"a", u"b", u"c", u"d"})
        ASSERT_EQ(model.writeFile(u"dir/" + name, false, attributes::kDefault,
                                  std::vector<std::uint8_t>(static_cast<std::size_t>(name[0] - u'a' + 1), 'x')),
                  FsError::None);
    const std::u16string orders[] = {
        u"aabbccdd", // each twice, then the next: a walk's order
        u"dcba",     // backwards
        u"acbd",     // skipping one and coming back
        u"abxcd",    // a missing name between
    };
    for (const std::u16string& order : orders) {
        SCOPED_TRACE(std::string(order.begin(), order.end()));
        for (const char16_t name : order) {
            const std::u16string path = u"dir/" + std::u16string(1, name);
            FileInfo info;
            if (name == u'x') {
                // Nothing was made under this name. The miss must not disturb the lookup that
                // follows it: in "abxcd" the next name, "c", still has to be found with 3 bytes.
                EXPECT_EQ(model.fileInfo(path, info), FsError::FileNotFound);
                continue;
            }
            ASSERT_EQ(model.fileInfo(path, info), FsError::None);
            EXPECT_EQ(info.size, static_cast<std::uint32_t>(name - u'a' + 1));
            ExtendedInfo extended;
            // The same path once more through the other call, so each entry is also asked for
            // twice in a row.
            ASSERT_EQ(model.extendedInfo(path, extended), FsError::None);
            EXPECT_EQ(extended.size, info.size);
        }
    }
    // Right after an entry of "dir": a bad name below it is refused as anywhere else.
    const struct {
        std::u16string path;
        FsError expected;
    } refused[] = {
        {u"dir/..", FsError::InvalidName},
        {u"dir/.", FsError::InvalidName},
        {u"dir/a" + std::u16string(1, u'\0'), FsError::InvalidName},
        {u"dir/" + std::u16string(PhonePath::kMaxNameLength + 1, u'n'), FsError::NameTooLong},
        {u"/dir/a/", FsError::None}, // separators at the ends do not count
    };
    // The NUL in one of these paths is added as a string of its own, since a plain literal turned
    // into a string would end at it.
    for (const auto& c : refused) {
        SCOPED_TRACE(std::string(c.path.begin(), c.path.end()));
        FileInfo info;
        // Repeated for each case, so that every path is asked for just after a successful lookup
        // in the same directory.
        ASSERT_EQ(model.fileInfo(u"dir/b", info), FsError::None);
        EXPECT_EQ(model.fileInfo(c.path, info), c.expected);
    }
}

TEST_F(PhoneFileSystemModelTest, ALinkAskedAboutItselfIsStillFollowedForItsData)
{
    // Asks about the link, reads through it and asks again: following it for data must not change
    // what it says of itself. The two sizes cannot be confused, 11 for the target's path and 4 for
    // the data.
    FileInfo info;
    ASSERT_EQ(model.fileInfo(u"nv/data.lnk", info), FsError::None);
    EXPECT_EQ(info.size, 11u); // the link itself
    FileBytes data;
    ASSERT_EQ(model.readFile(u"nv/data.lnk", data), FsError::None);
    EXPECT_EQ(*data, bytes("data"));
    ASSERT_EQ(model.fileInfo(u"nv/data.lnk", info), FsError::None);
    EXPECT_EQ(info.size, 11u);
}

TEST_F(PhoneFileSystemModelTest, ListingsAndLinkCountsFollowTheDirectoriesAndLinksAsTheyComeAndGo)
{
    // Each step changes "nv" (which holds data.bin and data.lnk) and says what it then lists and counts.
    const struct {
        const char* step;
        // The steps run in order on one model, so each starts from what the steps before it left.
        std::function<FsError(PhoneFileSystemModel&)> change;
        std::vector<std::u16string> directories;
        std::vector<std::u16string> links;
        // Two, plus one for each directory directly inside: "sub" and "a" make it 4,
        // "nv/sub/deeper" leaves it at 4, and deleting the tree of "sub" brings it to 3. Files and
        // links do not count, not even a link to a directory.
        std::uint32_t linkCount;
    } steps[] = {
        {"as set up", [](PhoneFileSystemModel&) { return FsError::None; }, {}, {u"data.lnk"}, 2},
        {"a directory", [](PhoneFileSystemModel& m) { return m.makeDirectory(u"nv/sub"); }, {u"sub"}, {u"data.lnk"}, 3},
        {"another", [](PhoneFileSystemModel& m) { return m.makeDirectory(u"nv/a"); }, {u"a", u"sub"}, {u"data.lnk"}, 4},
        {"one below", [](PhoneFileSystemModel& m) { return m.makeDirectory(u"nv/sub/deeper"); }, {u"a", u"sub"},
         {u"data.lnk"}, 4},
        {"its tree goes", [](PhoneFileSystemModel& m) { return m.deleteTree(u"nv/sub"); }, {u"a"}, {u"data.lnk"}, 3},
        {"the link goes", [](PhoneFileSystemModel& m) { return m.deleteLink(u"nv/data.lnk"); }, {u"a"}, {}, 3},
        {"a link to a directory", [](PhoneFileSystemModel& m) { return m.createLink(u"nv/a", u"nv/to-a"); }, {u"a"},
         {u"to-a"}, 3},
        {"a file over the link's target", // written through the link: a file, not a link
         [](PhoneFileSystemModel& m) { return m.writeFile(u"nv/data.bin", true, attributes::kDefault, bytes("x")); },
         {u"a"}, {u"to-a"}, 3},
        {"the last directory goes", [](PhoneFileSystemModel& m) { return m.removeDirectory(u"nv/a"); }, {}, {u"to-a"}, 2},
        {"the file goes", [](PhoneFileSystemModel& m) { return m.deleteFile(u"nv/data.bin"); }, {}, {u"to-a"}, 2},
        {"a refused directory", [](PhoneFileSystemModel& m) { return m.makeDirectory(u"nv/to-a") == FsError::FileExists ? FsError::None : FsError::InvalidArgument; },
         {}, {u"to-a"}, 2},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        // A step that expects a refusal turns the expected error into None and any other outcome
        // into an error, so this one check serves all steps.
        ASSERT_EQ(step.change(model), FsError::None);
        std::vector<std::u16string> names;
        ASSERT_EQ(model.list(u"nv", ListKind::Directories, names), FsError::None);
        // Names are listed in their own order and not as they were made: "a" comes before "sub"
        // although it was added later.
        EXPECT_EQ(names, step.directories);
        ASSERT_EQ(model.list(u"nv", ListKind::Links, names), FsError::None);
        EXPECT_EQ(names, step.links);
        ExtendedInfo info;
        ASSERT_EQ(model.extendedInfo(u"nv", info), FsError::None);
        EXPECT_EQ(info.linkCount, step.linkCount);
    }
}

} // namespace
