// The phone's methods called with their arguments in the published order and values that cannot be
// mistaken for one another: a declaration (or an implementation) that swapped two arguments of the same
// type would still sit at the right slot, and only this shows it.

#include "EmulatorFixture.h"

#include "platform/com/Bstr.h"

namespace emulator::test {
namespace {

// The temporary lives until the end of the full expression, so text(...).get() stays valid for the
// call it is passed to.
com::Bstr text(std::u16string_view value) { return com::Bstr(value); }

class ArgumentOrderTest : public EmulatorTest {
protected:
    // The base class has to set up the phone before an entry can be added. The metadata values all
    // differ, so a value that lands in the wrong place cannot pass for the right one.
    void SetUp() override
    {
        EmulatorTest::SetUp();
        ASSERT_EQ(emu.fileSystem().makeDirectory(u"nv"), FsError::None);
        NewEntry file;
        file.metadata = {.attributes = 0x0200007F, .phoneTime = 111'111, .mode = 0100640, .accessTime = 1'000'000'001,
            .modificationTime = 1'000'000'002, .statusChangeTime = 1'000'000'003};
        file.data = bytes("four bytes!");
        ASSERT_EQ(emu.fileSystem().add(u"nv/a.bin", file), FsError::None);
        fs = fileSystem();
    }

    com::ComPtr<phone::IPhoneFileSystem2> fs;
};

TEST_F(ArgumentOrderTest, FileInformationComesAndGoesInItsOrder)
{
    com::ULONG attributes = 0, phoneTime = 0, size = 0;
    ASSERT_EQ(fs->GetFileInfo(text(u"nv/a.bin").get(), &attributes, &phoneTime, &size), com::S_OK);
    EXPECT_EQ(attributes, 0x0200007Fu);
    EXPECT_EQ(phoneTime, 111'111u);
    EXPECT_EQ(size, 11u);

    com::ULONG mode = 0, extendedSize = 0, links = 0, accessed = 0, modified = 0, changed = 0;
    ASSERT_EQ(fs->GetExtendedFileInfo(text(u"nv/a.bin").get(), &mode, &extendedSize, &links, &accessed, &modified,
                  &changed),
        com::S_OK);
    // The mask removes the file type bits: 0100640 becomes 0640.
    EXPECT_EQ(mode & 07777u, 0640u);
    EXPECT_EQ(extendedSize, 11u);
    EXPECT_EQ(links, 1u);
    EXPECT_EQ(accessed, 1'000'000'001u);
    EXPECT_EQ(modified, 1'000'000'002u);
    EXPECT_EQ(changed, 1'000'000'003u);

    // The result is read from the emulator's own entry rather than through GetFileInfo, so a swap
    // made in both methods could not cancel itself out.
    ASSERT_EQ(fs->SetFileInfo(text(u"nv/a.bin").get(), 0x010000BF, 222'222), com::S_OK);
    EXPECT_EQ(emu.fileSystem().entry(u"nv/a.bin")->metadata.attributes, 0x010000BFu);
    EXPECT_EQ(emu.fileSystem().entry(u"nv/a.bin")->metadata.phoneTime, 222'222u);
}

TEST_F(ArgumentOrderTest, TransfersTakeThePathTheOverwriteFlagAndTheAttributesInTheirOrder)
{
    // Overwrite not allowed, then allowed: only the second replaces the file, with the attributes given.
    const com::ComPtr<com::IStream> first = memoryStream(bytes("new"));
    // If flag and attributes were swapped, the nonzero attributes would act as permission to
    // overwrite and this call would succeed.
    EXPECT_NE(fs->WriteFile(text(u"nv/a.bin").get(), 0, 0x0100007F, first.get()), com::S_OK);
    // A fresh stream keeps the second write independent of the position at which the refused one
    // left the first.
    const com::ComPtr<com::IStream> second = memoryStream(bytes("new"));
    ASSERT_EQ(fs->WriteFile(text(u"nv/a.bin").get(), 1, 0x0100007F, second.get()), com::S_OK);
    EXPECT_EQ(emu.fileSystem().entry(u"nv/a.bin")->metadata.attributes, 0x0100007Fu);

    const com::ComPtr<com::IStream> copy = memoryStream();
    com::LONG count = 0;
    ASSERT_EQ(fs->ReadFile(text(u"nv/a.bin").get(), &count, copy.get()), com::S_OK);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(rest(*copy), bytes("new"));
}

// The source exists and the link does not, so swapped paths could not yield an entry nv/lnk that
// points to nv/a.bin.
TEST_F(ArgumentOrderTest, ALinkIsMadeFromTheExistingPathToTheNewOne)
{
    ASSERT_EQ(fs->CreateLink(text(u"nv/a.bin").get(), text(u"nv/lnk").get()), com::S_OK);
    const std::optional<EntryInfo> link = emu.fileSystem().entry(u"nv/lnk");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->kind, EntryKind::Link);
    EXPECT_EQ(link->target, u"nv/a.bin");
}

TEST_F(ArgumentOrderTest, ItemFilesTakeTheirCountBeforeTheirBytes)
{
    const com::ComPtr<phone::IPhoneFileUtility> util = utility();
    const std::vector<std::uint8_t> data = bytes("item bytes");
    // The count is smaller than the ten bytes on hand, so only "item" may be stored.
    ASSERT_EQ(util->PutItemFile(text(u"nv/item").get(), 4, data.data()), com::S_OK);
    std::vector<std::uint8_t> buffer(16, 0);
    // The count goes in as the buffer's capacity, 16, and comes back as the number of bytes read,
    // 4.
    com::LONG count = static_cast<com::LONG>(buffer.size());
    ASSERT_EQ(util->GetItemFile(text(u"nv/item").get(), &count, buffer.data()), com::S_OK);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 4), bytes("item"));
}

// The same two numbers are sent in both orders. If the command were read from the second argument,
// the first call would already take the phone offline.
TEST_F(ArgumentOrderTest, APhoneCommandIsItsFirstArgument)
{
    EXPECT_NE(device->SendPhoneCommand(0, 4, 0), com::S_OK); // command 0 is none
    EXPECT_FALSE(emu.isOffline());
    ASSERT_EQ(device->SendPhoneCommand(4, 0, 0), com::S_OK);
    EXPECT_TRUE(emu.isOffline());
}

} // namespace
} // namespace emulator::test
