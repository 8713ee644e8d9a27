/*
 * Checks how the two CDirItem constructors fill their fields, one from explicit values and one
 * from a PhoneStat, and which time origin each sets. It also covers copying an item and packing
 * attributes into one word.
 */
#include "views/DirItem.h"

#include <gtest/gtest.h>

namespace {

using views::CDirItem;

TEST(CDirItem, ExplicitValuesLeaveTheUnknownOnesAllBitsSetWithThePhoneOrigin)
{
    const CDirItem item(views::kFile, u"x.bin", u"/x.bin", phone::PhoneFileAttributes::fromWord(0x000100FF), 100, 10);
    EXPECT_EQ(item.mode, 0xFFFFFFFFu);
    EXPECT_EQ(item.links, 0xFFFFFFFFu);
    EXPECT_EQ(item.timeB, 0xFFFFFFFFu);
    EXPECT_EQ(item.timeC, 0xFFFFFFFFu);
    EXPECT_EQ(item.timeA, 100u);
    EXPECT_EQ(item.size, 10u);
    EXPECT_EQ(item.timeOrigin, views::TimeOrigin::phone);
    EXPECT_EQ(item.attributes, (phone::PhoneFileAttributes{0xFF, 1, 0}));
}

TEST(CDirItem, StatValuesLandInTheirFieldsWithThe1970Origin)
{
    // Six different numbers, so that swapped fields show up. The order is mode, size, links, then
    // timeB, timeC and timeA.
    const CDirItem item(views::kFile, u"x", u"d/x", {}, views::PhoneStat{33, 10, 1, 100, 200, 300});
    EXPECT_EQ(item.size, 10u);
    EXPECT_EQ(item.mode, 33u);
    EXPECT_EQ(item.links, 1u);
    EXPECT_EQ(item.timeB, 100u);
    EXPECT_EQ(item.timeC, 200u);
    EXPECT_EQ(item.timeA, 300u);
    EXPECT_EQ(item.timeOrigin, views::TimeOrigin::unix);
}

TEST(CDirItem, CopyKeepsTheDeletedMarkAndBothStrings)
{
    CDirItem item(views::kLink, u"l", u"d/l", {}, 0, 0);
    item.markDeleted();
    const CDirItem copy(item);
    EXPECT_TRUE(copy.isDeleted());
    EXPECT_EQ(copy.name, u"l");
    EXPECT_EQ(copy.path, u"d/l");
}

TEST(PhoneFileAttributes, TravelAsOneWord)
{
    const auto attributes = phone::PhoneFileAttributes::fromWord(0x0201007F);
    // The low part holds 0x7F, bits 16 to 23 hold 1 and bits 24 to 31 hold 2; word() must rebuild
    // the same value.
    EXPECT_EQ(attributes, (phone::PhoneFileAttributes{0x7F, 1, 2}));
    EXPECT_EQ(attributes.word(), 0x0201007Fu);
}

} // namespace
