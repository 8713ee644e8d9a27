/*
 * Checks two ways of cutting a phone path into names: split refuses empty, "." and ".."
 * components, while splitLinkTarget skips the first two and lets ".." drop the name before it,
 * stopping at the root.
 */
#include "emulator/PhonePath.h"

#include <gtest/gtest.h>

namespace {

using emulator::FsError;
using emulator::PhonePath;
using Names = std::vector<std::u16string>;

TEST(PhonePath, SplitsPhonePaths)
{
    struct Case {
        std::u16string path;
        FsError error;
        Names names;
    } cases[] = {
        {u"", FsError::None, {}},
        {u"/", FsError::None, {}},
        {u"abc/x.bin", FsError::None, {u"abc", u"x.bin"}},
        {u"/x.bin", FsError::None, {u"x.bin"}}, // an entry below an empty root
        {u"abc/", FsError::None, {u"abc"}},
        {u"Abc\\x", FsError::None, {u"Abc\\x"}}, // a backslash is an ordinary character on the phone
        {u"a//b", FsError::InvalidName, {}},
        {u"a/../../x", FsError::InvalidName, {}},
        {u"./x", FsError::InvalidName, {}},
        {std::u16string(u"a\0b", 3), FsError::InvalidName, {}},
        {std::u16string(256, u'n'), FsError::NameTooLong, {}},
    };
    for (const Case& c : cases) {
        // The stale name shows that split replaces the list on a refusal as well as on success:
        // a//b has to leave it empty.
        Names names{u"stale"};
        EXPECT_EQ(PhonePath::split(c.path, names), c.error) << testing::PrintToString(c.path);
        EXPECT_EQ(names, c.names) << testing::PrintToString(c.path);
    }
}

TEST(PhonePath, LinkTargetsResolveFromTheRootAndNeverAboveIt)
{
    struct Case {
        std::u16string target;
        Names names;
    } cases[] = {
        {u"nv/data.bin", {u"nv", u"data.bin"}},
        {u"/nv//./data.bin", {u"nv", u"data.bin"}},
        {u"../../x", {u"x"}},
        {u"a/b/../../../c", {u"c"}},
    };
    // In a/b/../../../c the first two steps up remove b and a, the third finds nothing left to
    // remove, and c ends up directly below the root.
    for (const Case& c : cases) {
        Names names;
        EXPECT_EQ(PhonePath::splitLinkTarget(c.target, names), FsError::None);
        EXPECT_EQ(names, c.names) << testing::PrintToString(c.target);
    }
}

} // namespace
