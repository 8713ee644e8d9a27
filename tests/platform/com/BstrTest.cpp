/*
 * Checks the BSTR allocation functions and the Bstr class that owns such a string. The rules
 * pinned down are that a null string stays distinct from an allocated empty one, that the length
 * comes from the stored prefix and not from the first NUL, and that a string has one owner at a
 * time as it passes through put, detach, attach and a move.
 */
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_literals;

namespace {

TEST(BstrTest, NullIsNotEmpty)
{
    const com::Bstr null;
    const com::Bstr empty(u"");
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(empty.isNull());
    EXPECT_NE(empty.get(), nullptr);
    EXPECT_EQ(null.length(), 0u);
    EXPECT_EQ(empty.length(), 0u);
    EXPECT_EQ(null.str(), u"");
    EXPECT_FALSE(null == empty);
    EXPECT_TRUE(com::Bstr() == null);
    EXPECT_TRUE(com::Bstr(static_cast<const char16_t*>(nullptr)).isNull());

    // Copies keep the distinction too.
    EXPECT_TRUE(com::Bstr(null).isNull());
    EXPECT_FALSE(com::Bstr(empty).isNull());
    EXPECT_EQ(null.copy(), nullptr);
}

TEST(BstrTest, LengthPrefixKeepsEmbeddedNuls)
{
    const std::u16string text = u"ab\0cd\0"s;
    const com::Bstr held(text);
    EXPECT_EQ(held.length(), 6u);
    // Six units of two bytes each; the terminator is not counted.
    EXPECT_EQ(com::SysStringByteLen(held.get()), 12u);
    EXPECT_EQ(held.str(), text);
    EXPECT_EQ(held.get()[6], u'\0'); // terminated after the counted units as well

    const com::Bstr copy = held;
    EXPECT_NE(copy.get(), held.get());
    EXPECT_EQ(copy.str(), text);
    EXPECT_FALSE(copy == com::Bstr(u"ab")); // the C string would stop at the first NUL
}

TEST(BstrTest, SysAllocFunctions)
{
    EXPECT_EQ(com::SysAllocString(nullptr), nullptr);
    EXPECT_EQ(com::SysStringLen(nullptr), 0u);
    com::SysFreeString(nullptr);

    com::BSTR part = com::SysAllocStringLen(u"abcdef", 3);
    // Built from the bare pointer, so this also relies on a NUL after the three copied units.
    EXPECT_EQ(std::u16string(part), u"abc");
    com::SysFreeString(part);

    // Without a source the units are zeroed, to be filled in by the caller.
    com::BSTR blank = com::SysAllocStringLen(nullptr, 4);
    EXPECT_EQ(com::SysStringLen(blank), 4u);
    // Reads one unit past the four counted ones, to take in the terminator.
    EXPECT_EQ(std::u16string(blank, 5), u"\0\0\0\0\0"s);
    com::SysFreeString(blank);
}

TEST(BstrTest, OwnershipTransfers)
{
    com::Bstr out;
    *out.put() = com::SysAllocString(u"from a callee");
    EXPECT_EQ(out.str(), u"from a callee");

    *out.put() = nullptr; // put() freed the old string first
    EXPECT_TRUE(out.isNull());

    com::Bstr owner(u"x");
    com::BSTR raw = owner.detach();
    EXPECT_TRUE(owner.isNull());
    com::Bstr adopter;
    adopter.attach(raw);
    EXPECT_EQ(adopter.get(), raw);

    com::Bstr moved = std::move(adopter);
    EXPECT_TRUE(adopter.isNull());
    // The same address after detach, attach and move shows that the string changed owners without
    // being copied.
    EXPECT_EQ(moved.get(), raw);
}

} // namespace
