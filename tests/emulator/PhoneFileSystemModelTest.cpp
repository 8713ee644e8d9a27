#include "emulator/PhoneFileSystemModel.h"

#include <gtest/gtest.h>

namespace {

using namespace emulator;

std::vector<std::uint8_t> bytes(std::string_view text) { return {text.begin(), text.end()}; }

class PhoneFileSystemModelTest : public testing::Test {
protected:
    void SetUp() override
    {
        clock->setFixed(1'200'000'000);
        ASSERT_EQ(model.makeDirectory(u"nv"), FsError::None);
        ASSERT_EQ(model.writeFile(u"nv/data.bin", false, attributes::kDefault, bytes("data")), FsError::None);
        ASSERT_EQ(model.createLink(u"nv", u"shortcut"), FsError::None);
        ASSERT_EQ(model.createLink(u"nv/data.bin", u"nv/data.lnk"), FsError::None);
    }

    std::shared_ptr<PhoneClock> clock = std::make_shared<PhoneClock>();
    PhoneFileSystemModel model{clock};
};

TEST_F(PhoneFileSystemModelTest, LinksAreFollowedForDataAndInsideDirectoriesButReportThemselves)
{
    FileBytes data;
    ASSERT_EQ(model.readFile(u"shortcut/data.lnk", data), FsError::None);
    EXPECT_EQ(*data, bytes("data"));

    ExtendedInfo info;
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
    ASSERT_EQ(model.writeFile(u"nv/data.lnk", true, 0x000100BF, bytes("new")), FsError::None);
    FileBytes data;
    ASSERT_EQ(model.readFile(u"nv/data.bin", data), FsError::None);
    EXPECT_EQ(*data, bytes("new"));
    EXPECT_EQ(model.entry(u"nv/data.lnk")->kind, EntryKind::Link);
    EXPECT_EQ(model.entry(u"nv/data.bin")->metadata.attributes, 0x000100BFu);
}

TEST_F(PhoneFileSystemModelTest, ALinkLoopIsRefused)
{
    ASSERT_EQ(model.createLink(u"loop2", u"loop1"), FsError::None);
    ASSERT_EQ(model.createLink(u"loop1", u"loop2"), FsError::None);
    FileBytes data;
    EXPECT_EQ(model.readFile(u"loop1", data), FsError::LinkLoop);
}

TEST_F(PhoneFileSystemModelTest, ReadOnlyAndPermanentMasksGuardWritesAndDeletes)
{
    ASSERT_EQ(model.setFileInfo(u"nv/data.bin", 0x000100BF, 7), FsError::None); // read-only
    EXPECT_EQ(model.writeFile(u"nv/data.bin", true, attributes::kDefault, {}), FsError::AccessDenied);
    ASSERT_EQ(model.setFileInfo(u"nv/data.bin", 0x0001007F, 7), FsError::None); // permanent
    EXPECT_EQ(model.deleteFile(u"nv/data.bin"), FsError::AccessDenied);
    EXPECT_EQ(model.deleteTree(u"nv"), FsError::AccessDenied);
    EXPECT_TRUE(model.entry(u"nv/data.lnk")); // refused as a whole: nothing went
}

TEST_F(PhoneFileSystemModelTest, ChangesStampTheClockAndTheParent)
{
    clock->setFixed(1'300'000'000);
    ASSERT_EQ(model.putItemFile(u"nv/item", bytes("12")), FsError::None);
    const EntryInfo item = *model.entry(u"nv/item");
    EXPECT_EQ(item.kind, EntryKind::ItemFile);
    EXPECT_EQ(item.metadata.mode & mode::kTypeMask, 0xE000u);
    EXPECT_EQ(item.metadata.phoneTime, 1'300'000'000u - PhoneClock::kPhoneEpoch);
    EXPECT_EQ(item.metadata.statusChangeTime, 1'300'000'000u);
    EXPECT_EQ(model.entry(u"nv")->metadata.modificationTime, 1'300'000'000u);
}

} // namespace
