/*
 * Checks that a phone mounted from a host folder and the folder itself agree in both directions.
 * The first three tests change the phone through its calls, then mount the same folder in a second
 * emulator while the first still lives; the second can know only what reached the host, so equal
 * entries prove that files, links and metadata were kept. The last test goes the other way: it
 * fills the folder before the mount and checks what the phone takes over, what is refused and
 * which defaults apply.
 */
#include "HostFolderFixture.h"

#include "emulator/Sidecar.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "phone/PhoneNameEnumCalls.h"
#include "text/Utf8.h"

namespace emulator::test {
namespace {

using HostFolderMountTest = HostFolderTest;

TEST_F(HostFolderMountTest, ChangesThroughThePhoneSurviveAReopenWithTheirMetadata)
{
    EXPECT_TRUE(emu.mount(folder).empty());
    const auto fs14 = fileSystem();
    const auto util = utility();
    phone::makeDirectory(fs14.get(), u"nv");
    phone::makeDirectory(fs14.get(), u"nv/gone");
    phone::writeFile(fs14.get(), u"nv/data.bin", false, 0x000100BF, memoryStream(bytes("payload")).get());
    // Moved on after the file was written, so the sidecar line checked below tells the stamps
    // apart: the last of its three closing times becomes 1250000000, while the first two stay at
    // 1200000000.
    emu.clock().setFixed(1'250'000'000);
    phone::setFileInfo(fs14.get(), u"nv/data.bin", 0x020100BF, 777'000'000);
    (void)phone::putItemFile(util.get(), u"nv/item", 3, bytes("abc").data());
    phone::createLink(fs14.get(), u"nv/data.bin", u"nv/link");
    phone::createLink(fs14.get(), u"../../nv", u"up"); // resolves inside the mount
    phone::writeFile(fs14.get(), u"caf\u00E9.txt", false, 0x000100FF, memoryStream(bytes("x")).get());
    phone::writeFile(fs14.get(), u"temp.txt", false, 0x000100FF, memoryStream(bytes("x")).get());
    phone::deleteFile(fs14.get(), u"temp.txt");
    phone::removeDirectory(fs14.get(), u"nv/gone");
    const auto before = everything(emu.fileSystem());

    // What the host sees: real files, real relative links.
    EXPECT_EQ(fileText(folder / "nv/data.bin"), "payload");
    EXPECT_EQ(fileText(folder / "nv/item"), "abc");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(folder / "nv/link")));
    // A host link is relative to the directory it lies in: from nv it climbs once to the root and
    // then follows the full phone path. The link up lies in the root, so it needs no climb.
    EXPECT_EQ(fs::read_symlink(folder / "nv/link"), fs::path("../nv/data.bin"));
    EXPECT_EQ(fs::read_symlink(folder / "up"), fs::path("nv"));
    EXPECT_EQ(fileText(folder / "nv/link"), "payload");
    EXPECT_FALSE(fs::exists(folder / "temp.txt"));
    EXPECT_NE(fileText(folder / Sidecar::kFileName).find("0x020100BF 777000000 file 0100644 1200000000 1200000000 "
                                                         "1250000000 nv/data.bin\n"),
              std::string::npos);

    PhoneEmulator reopened;
    EXPECT_TRUE(reopened.mount(folder).empty());
    EXPECT_EQ(everything(reopened.fileSystem()), before);
    EXPECT_EQ(reopened.fileSystem().entry(u"nv/item")->kind, EntryKind::ItemFile);
    // The six are nv, its data.bin, item and link, then up and the accented file. The deleted file
    // and directory are gone, and the root itself is not counted.
    EXPECT_EQ(before.size(), 6u);
}

TEST_F(HostFolderMountTest, TheDemoImageCanBeKeptInAFolder)
{
    // The mount comes before the image, so the image's entries go through it into the folder that
    // the second emulator reads.
    emu.mount(folder);
    emu.loadDemoImage();
    PhoneEmulator reopened;
    reopened.mount(folder);
    EXPECT_EQ(everything(reopened.fileSystem()), everything(emu.fileSystem()));
}

TEST_F(HostFolderMountTest, LinksToThePhonesRootSurviveAReopen)
{
    emu.mount(folder);
    const auto fs14 = fileSystem();
    phone::makeDirectory(fs14.get(), u"nv");
    phone::writeFile(fs14.get(), u"nv/data.bin", false, 0x000100FF, memoryStream(bytes("data")).get());
    phone::createLink(fs14.get(), u".", u"top");         // host link "."
    phone::createLink(fs14.get(), u"nv/..", u"nv/root"); // host link ".."

    PhoneEmulator reopened;
    EXPECT_TRUE(reopened.mount(folder).empty());
    for (const std::u16string link : {u"top", u"nv/root"}) {
        SCOPED_TRACE(Lang::Platform::toUtf8(link));
        const std::optional<EntryInfo> entry = reopened.fileSystem().entry(link);
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->kind, EntryKind::Link);
        // The root's phone path is the empty string, so this is a link with a target, not one that
        // lost it.
        EXPECT_EQ(entry->target, u"");
        FileBytes data;
        // The path runs through the link: top/nv/data.bin has to arrive at nv/data.bin.
        ASSERT_EQ(reopened.fileSystem().readFile(link + u"/nv/data.bin", data), FsError::None);
        EXPECT_EQ(*data, bytes("data"));
    }
}

TEST_F(HostFolderMountTest, HostEntriesGetDefaultsAndNothingReachesOutOfTheFolder)
{
    fs::create_directories(folder / "a/b");
    std::ofstream(folder / "a/b/x.txt") << "x";
    fs::create_symlink("../b/x.txt", folder / "a/b/rel");       // inside: kept
    fs::create_symlink(folder / "a", folder / "abs");            // absolute but inside: kept
    // Climbs above the mount from a. A link made through the phone with too many ".." stops at the
    // root, but one found on the host is refused.
    fs::create_symlink("../../../etc/passwd", folder / "a/out"); // leaves the folder
    fs::create_symlink("/etc", folder / "etc");                  // leaves the folder
    std::ofstream(folder / "bad\xFFname") << "?";               // no phone name

    const std::vector<std::string> refused = emu.mount(folder);
    // The three are a/out, etc and the name with the byte 0xFF, which cannot occur in UTF-8.
    EXPECT_EQ(refused.size(), 3u);
    PhoneFileSystemModel& model = emu.fileSystem();
    // Targets are kept as phone paths from the root, whether the host link was relative or
    // absolute.
    EXPECT_EQ(model.entry(u"a/b/rel")->target, u"a/b/x.txt");
    EXPECT_EQ(model.entry(u"abs")->target, u"a");
    EXPECT_FALSE(model.entry(u"a/out"));
    EXPECT_FALSE(model.entry(u"etc"));
    const EntryInfo file = *model.entry(u"a/b/x.txt");
    EXPECT_EQ(file.metadata.attributes, attributes::kDefault);
    EXPECT_EQ(file.metadata.mode, mode::kFile);

    const auto fs14 = fileSystem();
    EXPECT_EQ(raised([&] { phone::writeFile(fs14.get(), u".kivphone", true, 0xFF, memoryStream().get()); }),
              phoneFailure(111)); // the sidecar is not the phone's
    com::Bstr name;
    std::vector<std::u16string> rootFiles;
    const auto listing = phone::enumFiles(fs14.get(), u"");
    while (phone::next(listing.get(), name))
        rootFiles.push_back(name.str());
    // Nothing is left to list as a file: a is a directory, abs leads to one, and the other root
    // entries were refused.
    EXPECT_TRUE(rootFiles.empty());
}

} // namespace
} // namespace emulator::test
