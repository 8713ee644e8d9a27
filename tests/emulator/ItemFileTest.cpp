/*
 * Checks how item files are read and written through the phone's file utility. SetUp stores a
 * ten-byte item before each test; one test reads it back into buffers of different sizes, the
 * other replaces it and asks the file system object what the item has become.
 */
#include "EmulatorFixture.h"

#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileUtilityCalls.h"

#include <algorithm>

namespace emulator::test {
namespace {

class ItemFileTest : public EmulatorTest {
protected:
    void SetUp() override
    {
        EmulatorTest::SetUp();
        util = utility();
        ASSERT_EQ(phone::putItemFile(util.get(), u"item", 10, bytes("0123456789").data()), com::S_OK);
    }

    com::ComPtr<phone::IPhoneFileUtility> util;
};

TEST_F(ItemFileTest, GetItemFileNeverWritesMoreThanTheCallersCount)
{
    struct Case {
        com::LONG count;
        com::HRESULT result;
        com::LONG delivered;
    } cases[] = {
        {10, com::S_OK, 10},
        {64, com::S_OK, 10},   // a larger buffer gets the whole item
        {4, com::S_FALSE, 4},  // cut: the rest of the buffer stays as it was
        {0, com::S_FALSE, 0},
    };
    for (const Case& c : cases) {
        // The buffer holds the largest count in the table, and 0xEE is none of the item's digits,
        // so a byte written past the delivered count shows.
        std::vector<std::uint8_t> buffer(64, 0xEE);
        // Goes in as the room in the buffer and comes back as the bytes delivered: 64 comes back
        // as 10, while 4 stays 4 with S_FALSE.
        com::LONG count = c.count;
        EXPECT_EQ(phone::getItemFile(util.get(), u"item", count, buffer.data()), c.result) << c.count;
        EXPECT_EQ(count, c.delivered) << c.count;
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.begin() + c.delivered, bytes("0123456789").begin())) << c.count;
        EXPECT_TRUE(std::all_of(buffer.begin() + c.delivered, buffer.end(), [](std::uint8_t b) { return b == 0xEE; }))
            << c.count;
    }
    // A negative count raises an error, where one that is merely too small returns S_FALSE.
    com::LONG negative = -1;
    EXPECT_EQ(raised([&] { (void)phone::getItemFile(util.get(), u"item", negative, nullptr); }), com::E_INVALIDARG);
}

TEST_F(ItemFileTest, PutItemFileReplacesAnItemAndMarksItsMode)
{
    // The leading slash leads to the same item as SetUp's name without it. Three bytes over ten
    // also show that no tail of the old content stays.
    ASSERT_EQ(phone::putItemFile(util.get(), u"/item", 3, bytes("new").data()), com::S_OK);
    const phone::ExtendedFileInfo info = phone::getExtendedFileInfo(fileSystem().get(), u"item");
    EXPECT_EQ(info.mode & 0xF000, 0xE000u);
    EXPECT_EQ(info.size, 3u);
    std::uint8_t buffer[8];
    com::LONG count = 8;
    EXPECT_EQ(phone::getItemFile(util.get(), u"item", count, buffer), com::S_OK);
    EXPECT_EQ(std::vector<std::uint8_t>(buffer, buffer + count), bytes("new"));
}

} // namespace
} // namespace emulator::test
