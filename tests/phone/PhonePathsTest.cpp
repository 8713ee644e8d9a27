#include "phone/OptionMask.h"
#include "phone/PhonePaths.h"

#include <gtest/gtest.h>

namespace {

using namespace phone;

TEST(PhonePaths, NormaliseTrimsSpacesAndBothSeparatorsAndLowerCasesOnRequest)
{
    struct Case {
        const char16_t* path;
        com::LONG mask;
        const char16_t* expected;
    };
    const Case cases[] = {
        {u" /abc/Def.TXT\\ ", 0, u"abc/Def.TXT"},
        {u"/abc/Def.TXT", options::kLowerCasePaths, u"abc/def.txt"},
        {u"\u00C4BC", options::kLowerCasePaths, u"\u00E4bc"},
        {u"a\\b", options::kBackslashSeparates, u"a\\b"}, // normalising never rewrites inner separators
        {u" / \\ ", 0, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(normalisePhonePath(c.path, c.mask), c.expected);
}

// Lookups hash the key in place of comparing paths one by one: two paths must share a key exactly when
// samePath takes them for the same place.
TEST(PhonePaths, SamePathKeysAgreeWithTheComparison)
{
    struct Case {
        const char16_t* path;
        const char16_t* key;
    };
    const Case cases[] = {
        {u"abc/x.bin", u"abc/x.bin"},
        {u"/abc/x.bin", u"abc/x.bin"},    // a record under a root given as "/abc"
        {u"abc//x.bin", u"abc/x.bin"},    // under "abc/"
        {u"\\abc/x.bin/\\", u"abc/x.bin"}, // either separator at the ends
        {u"abc/X.bin", u"abc/X.bin"},     // case counts
        {u"abc\\x.bin", u"abc\\x.bin"},   // inside, a backslash is a name character
        {u"abc/\\x.bin", u"abc/\\x.bin"},
        {u"abc/\\/x.bin", u"abc/\\/x.bin"},
        {u"abc/\\//x.bin", u"abc/\\/x.bin"},
        {u"x.bin", u"x.bin"},
        {u"/x.bin", u"x.bin"},
        {u"", u""},
        {u"//", u""},
        {u"\u00C4/x", u"\u00C4/x"},
        {u"\u00E4/x", u"\u00E4/x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(samePathKey(c.path), c.key) << testing::PrintToString(std::u16string(c.path));
    for (const Case& a : cases) {
        for (const Case& b : cases) {
            EXPECT_EQ(samePathKey(a.path) == samePathKey(b.path), samePath(a.path, b.path))
                << testing::PrintToString(std::u16string(a.path)) << " "
                << testing::PrintToString(std::u16string(b.path));
        }
    }
}

TEST(PhonePaths, ParentAndNameSplitAtTheLastSlash)
{
    struct Case {
        const char16_t* path;
        com::LONG mask;
        const char16_t* parent;
        const char16_t* name;
    };
    const Case cases[] = {
        {u"abc/sub/x.bin", 0, u"abc/sub", u"x.bin"},
        {u" /abc/x.bin/ ", 0, u"abc", u"x.bin"},
        {u"x.bin", 0, u"", u"x.bin"},
        {u"abc\\x.bin", 0, u"", u"abc\\x.bin"}, // "\" is a name character unless the option says otherwise
        {u"abc\\x.bin", options::kBackslashSeparates, u"abc", u"x.bin"},
        {u"\\abc\\", options::kBackslashSeparates, u"", u"abc"},
        {u"", 0, u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parentOfPhonePath(c.path, c.mask), c.parent) << std::string(c.path, c.path + 3);
        EXPECT_EQ(nameOfPhonePath(c.path, c.mask), c.name);
    }
}

} // namespace
