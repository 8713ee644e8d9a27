/*
 * Runs the phone's file operations against a small tree and checks both the results and the
 * failure codes. SetUp builds the same tree in the primary and the alternate file system, directly
 * in the models, so one case can be run on both and differ in the code alone. The tests then work
 * through the phone's objects, at times looking into the model to confirm what a call did. Since
 * the tree is built anew for each test, a test may delete from it freely.
 */
#include "EmulatorFixture.h"

#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "phone/PhoneNameEnumCalls.h"

#include <functional>

namespace emulator::test {
namespace {

// Reads the enumerator to its end, which uses it up: next returns false once no name is left, and
// the names keep the order in which the phone gave them.
std::vector<std::u16string> names(phone::IPhoneNameEnum* listing)
{
    std::vector<std::u16string> result;
    com::Bstr name;
    while (phone::next(listing, name))
        result.push_back(name.str());
    return result;
}

class FileSystemOperationTest : public EmulatorTest {
protected:
    void SetUp() override
    {
        EmulatorTest::SetUp();
        // Gives each slot six entries: the directories nv, nv/sub and empty, and in nv a data
        // file, a link to it and an item file. The tests below count on these names and sizes.
        for (FileSystemSlot slot : {FileSystemSlot::Primary, FileSystemSlot::Alternate}) {
            PhoneFileSystemModel& model = emu.fileSystem(slot);
            ASSERT_EQ(model.makeDirectory(u"nv"), FsError::None);
            ASSERT_EQ(model.makeDirectory(u"nv/sub"), FsError::None);
            ASSERT_EQ(model.makeDirectory(u"empty"), FsError::None);
            ASSERT_EQ(model.writeFile(u"nv/data.bin", false, attributes::kDefault, bytes("0123456789")), FsError::None);
            // The target comes first and the link's own path second, as in phone::createLink.
            ASSERT_EQ(model.createLink(u"nv/data.bin", u"nv/link"), FsError::None);
            ASSERT_EQ(model.putItemFile(u"nv/item", bytes("item")), FsError::None);
        }
    }
};

TEST_F(FileSystemOperationTest, FailuresCarryTheCodeOfEachFileSystemsFamily)
{
    using Fs = phone::IPhoneFileSystem2*;
    using Util = phone::IPhoneFileUtility*;
    // One operation that must fail, with the code expected from each file system. The calls get
    // both interfaces, since some operations belong to the file system object and others to the
    // utility object.
    struct Case {
        const char* what;
        std::function<void(Fs, Util)> call;
        int legacy; // object 14 answers with the older service's codes
        // Making an existing directory again gives 217, from EEXIST (17), and a missing path gives
        // 202, from ENOENT (2).
        int posix;  // object 20 with 200 + the error number
    } cases[] = {
        {"existing directory made again", [](Fs fs, Util) { phone::makeDirectory(fs, u"nv"); }, 107, 217},
        {"directory made over a file", [](Fs fs, Util) { phone::makeDirectory(fs, u"nv/data.bin"); }, 105, 217},
        {"directory made in a missing one", [](Fs fs, Util) { phone::makeDirectory(fs, u"gone/x"); }, 108, 202},
        {"name with ..", [](Fs fs, Util) { phone::makeDirectory(fs, u"nv/../x"); }, 113, 222},
        {"non-empty directory removed", [](Fs fs, Util) { phone::removeDirectory(fs, u"nv"); }, 109, 239},
        {"missing directory removed", [](Fs fs, Util) { phone::removeDirectory(fs, u"gone"); }, 108, 202},
        {"file removed as directory", [](Fs fs, Util) { phone::removeDirectory(fs, u"nv/data.bin"); }, 111, 220},
        {"missing file deleted", [](Fs fs, Util) { phone::deleteFile(fs, u"nv/gone.bin"); }, 106, 202},
        {"directory deleted as file", [](Fs fs, Util) { phone::deleteFile(fs, u"nv/sub"); }, 111, 221},
        {"existing file written without overwrite",
         [](Fs fs, Util) { phone::writeFile(fs, u"nv/data.bin", false, 0x000100FF, memoryStream().get()); }, 105, 217},
        {"directory written as file",
         [](Fs fs, Util) { phone::writeFile(fs, u"nv/sub", true, 0x000100FF, memoryStream().get()); }, 111, 221},
        {"missing file read", [](Fs fs, Util) { (void)phone::readFile(fs, u"nv/gone", memoryStream().get()); }, 106, 202},
        {"missing file's information", [](Fs fs, Util) { (void)phone::getFileInfo(fs, u"gone"); }, 106, 202},
        {"missing file's attributes set", [](Fs fs, Util) { phone::setFileInfo(fs, u"gone", 0xFF, 0); }, 106, 202},
        {"missing directory listed", [](Fs fs, Util) { (void)phone::enumFiles(fs, u"gone"); }, 108, 202},
        {"file listed as directory", [](Fs fs, Util) { (void)phone::enumDirectories(fs, u"nv/data.bin"); }, 111, 220},
        {"missing directory tested for emptiness", [](Fs fs, Util) { (void)phone::isDirectoryEmpty(fs, u"gone"); }, 108, 202},
        {"link made over a file", [](Fs fs, Util) { phone::createLink(fs, u"nv", u"nv/data.bin"); }, 105, 217},
        {"file deleted as link", [](Fs fs, Util) { phone::deleteLink(fs, u"nv/data.bin"); }, 111, 222},
        {"missing file's status", [](Fs fs, Util) { (void)phone::getExtendedFileInfo(fs, u"gone"); }, 106, 202},
        {"target of a file", [](Fs, Util util) { (void)phone::getLinkTarget(util, u"nv/data.bin"); }, 111, 222},
        {"tree of a file deleted", [](Fs, Util util) { phone::deleteTree(util, u"nv/data.bin"); }, 111, 220},
        {"item file over a data file",
         [](Fs, Util util) { (void)phone::putItemFile(util, u"nv/data.bin", 1, bytes("x").data()); }, 111, 303},
        {"data file fetched as item file",
         [](Fs, Util util) {
             // Matches the size of the buffer, so that the call is refused for the kind of the
             // file and not for lack of room.
             com::LONG count = 10;
             std::uint8_t buffer[10];
             (void)phone::getItemFile(util, u"nv/data.bin", count, buffer);
         },
         111, 303},
        {"missing file opened as stream", [](Fs, Util util) { (void)phone::openFileStream(util, u"gone"); }, 106, 202},
    };
    // The two objects given to a case must belong to the same file system: 14 goes with 18, and 20
    // with 19. A mixed pair would answer with codes from different families.
    const auto primary = fileSystem(14);
    const auto alternate = fileSystem(20);
    const auto primaryUtility = utility(18);
    const auto alternateUtility = utility(19);
    // The failing calls are expected to leave the tree as it was, so the cases do not depend on
    // their order.
    for (const Case& c : cases) {
        EXPECT_EQ(raised([&] { c.call(primary.get(), primaryUtility.get()); }), phoneFailure(c.legacy)) << c.what;
        EXPECT_EQ(raised([&] { c.call(alternate.get(), alternateUtility.get()); }), phoneFailure(c.posix)) << c.what;
    }
    // Pins down the HRESULT itself, as the checks above use phoneFailure on the expected side:
    // 0x80042000 plus 105 (0x69).
    EXPECT_EQ(phoneFailure(105), static_cast<com::HRESULT>(0x80042069u));
}

TEST_F(FileSystemOperationTest, DirectoriesAreMadeListedAndRemoved)
{
    const auto fs = fileSystem();
    phone::makeDirectory(fs.get(), u"nv/new");
    // Names come back as paths from the root without a leading separator, and in sorted order:
    // nv/new comes first although nv/sub was made earlier.
    EXPECT_EQ(names(phone::enumDirectories(fs.get(), u"nv").get()), (std::vector<std::u16string>{u"nv/new", u"nv/sub"}));
    // An item file is listed among the files, but a link is not; links have a listing of their
    // own.
    EXPECT_EQ(names(phone::enumFiles(fs.get(), u"nv").get()), (std::vector<std::u16string>{u"nv/data.bin", u"nv/item"}));
    EXPECT_EQ(names(phone::enumLinks(fs.get(), u"nv").get()), std::vector<std::u16string>{u"nv/link"});
    EXPECT_EQ(names(phone::enumDirectories(fs.get(), u"").get()), (std::vector<std::u16string>{u"empty", u"nv"}));
    EXPECT_TRUE(phone::isDirectoryEmpty(fs.get(), u"nv/new"));
    EXPECT_FALSE(phone::isDirectoryEmpty(fs.get(), u"nv"));
    phone::removeDirectory(fs.get(), u"nv/new");
    // Asks the model, so the removal is confirmed without relying on another phone call.
    EXPECT_FALSE(emu.fileSystem().entry(u"nv/new"));
}

TEST_F(FileSystemOperationTest, EnumeratorsCanReturnBareNames)
{
    changeOptions([](PhoneOptions& options) { options.primary.names = NameStyle::Bare; });
    const auto fs = fileSystem();
    // The separators around nv make no difference, and the bare style drops the directory from the
    // names.
    EXPECT_EQ(names(phone::enumFiles(fs.get(), u"/nv/").get()), (std::vector<std::u16string>{u"data.bin", u"item"}));
}

TEST_F(FileSystemOperationTest, TheEnumeratorEndsWithAnotherSuccessCodeAndRefusesOtherCounts)
{
    // The temporary file system pointer is released at the end of this statement, so the
    // enumerator has to work without the caller holding on to its file system.
    const auto listing = phone::enumLinks(fileSystem().get(), u"nv");
    com::Bstr name;
    // Starts at a value that no call here should give, so a count that was never written would be
    // noticed.
    com::LONG fetched = 7;
    // The refused call must not use up a name: nv has a single link, and the next call still
    // returns it.
    EXPECT_EQ(listing->Next(2, name.put(), &fetched), com::E_INVALIDARG);
    EXPECT_EQ(listing->Next(1, name.put(), &fetched), com::S_OK);
    EXPECT_EQ(fetched, 1);
    // S_FALSE counts as success for a plain failure test, so the end has to be told by this code
    // or by the count of 0. The name from the call before must be gone as well.
    EXPECT_EQ(listing->Next(1, name.put(), &fetched), com::S_FALSE);
    EXPECT_EQ(fetched, 0);
    EXPECT_TRUE(name.isNull());
}

TEST_F(FileSystemOperationTest, FileInformationAndStatusOfEachKind)
{
    const auto fs = fileSystem();
    // Sets attributes and phone time through a path with a leading separator; the size of 10 is
    // that of the contents written in SetUp.
    phone::setFileInfo(fs.get(), u"/nv/data.bin", 0x020000BF, 900'000'000);
    const phone::FileInfo info = phone::getFileInfo(fs.get(), u"/nv/data.bin");
    EXPECT_EQ(info.attributes, 0x020000BFu);
    EXPECT_EQ(info.phoneTime, 900'000'000u);
    EXPECT_EQ(info.size, 10u);

    struct Case {
        // The modes are octal, with the kind in the top digits: 0160644 is 0xE1A4, so masking with
        // 0xF000 leaves 0xE000. A link's size is the length of its target, 11 for "nv/data.bin".
        std::u16string path;
        com::ULONG mode;
        com::ULONG size;
        com::ULONG links;
    } cases[] = {
        {u"nv/data.bin", 0100644, 10, 1},
        {u"nv/item", 0160644, 4, 1}, // mode & 0xF000 == 0xE000 marks an item file
        {u"nv/link", 0120777, 11, 1},
        {u"nv", 040755, 0, 3},       // its own name, its ".", and "sub"'s ".."
    };
    for (const Case& c : cases) {
        const phone::ExtendedFileInfo status = phone::getExtendedFileInfo(fs.get(), c.path);
        EXPECT_EQ(status.mode, c.mode) << testing::PrintToString(c.path);
        EXPECT_EQ(status.size, c.size) << testing::PrintToString(c.path);
        EXPECT_EQ(status.linkCount, c.links) << testing::PrintToString(c.path);
        // The time is that of the fixture's fixed clock. This holds for nv/data.bin too, although
        // its phone time was set to 900'000'000 above.
        EXPECT_EQ(status.modificationTime, 1'200'000'000u);
    }
    EXPECT_EQ(phone::getExtendedFileInfo(fs.get(), u"nv/data.bin").statusChangeTime, 1'200'000'000u);
}

TEST_F(FileSystemOperationTest, FilesAndLinksAreDeletedAndLinksCreated)
{
    const auto fs = fileSystem();
    // Unlike the name of a new directory, a link's target may contain "..": the steps above the
    // root are dropped, which leaves nv/sub.
    phone::createLink(fs.get(), u"../../nv/sub", u"up");
    EXPECT_EQ(phone::getLinkTarget(utility().get(), u"/up").str(), u"nv/sub"); // never above the root
    phone::deleteLink(fs.get(), u"up");
    phone::deleteFile(fs.get(), u"nv/link"); // a link goes like a file, its target stays
    phone::deleteFile(fs.get(), u"nv/item");
    // The data file is still there although the link to it was deleted, and the item file has
    // gone.
    EXPECT_EQ(names(phone::enumFiles(fs.get(), u"nv").get()), std::vector<std::u16string>{u"nv/data.bin"});
    EXPECT_TRUE(names(phone::enumLinks(fs.get(), u"nv").get()).empty());
    EXPECT_TRUE(names(phone::enumLinks(fs.get(), u"").get()).empty());
}

TEST_F(FileSystemOperationTest, DeleteTreeTakesADirectoryWithEverythingInIt)
{
    phone::deleteTree(utility().get(), u"nv");
    // Five of the six entries went with nv: the directory itself, sub, the data file, the link and
    // the item file. The root is not counted.
    EXPECT_EQ(emu.fileSystem().entryCount(), 1u); // "empty" is left
    EXPECT_EQ(raised([&] { phone::deleteTree(utility().get(), u""); }), phoneFailure(102)); // the root is busy
}

} // namespace
} // namespace emulator::test
