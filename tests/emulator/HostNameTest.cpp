#include "emulator/HostTree.h"
#include "emulator/PhonePath.h"

#include "text/Utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace emulator::test {
namespace {

// What a host name must be to be one phone name, and a phone name to be a host name, written the long
// way: converted there and back, and nothing changed.
bool roundTripPhoneName(const std::string& utf8, std::u16string& name)
{
    name = Lang::Platform::fromUtf8(utf8);
    return name.find(u'/') == std::u16string::npos && PhonePath::checkName(name) == FsError::None &&
           Lang::Platform::toUtf8(name) == utf8;
}

bool roundTripHostName(const std::u16string& name, std::string& utf8)
{
    utf8 = Lang::Platform::toUtf8(name);
    return Lang::Platform::fromUtf8(utf8) == name;
}

TEST(HostNameTest, HostNamesAreTheSamePhoneNamesAsTheirConversionThereAndBackGives)
{
    const std::string names[] = {
        "plain.txt",
        "",                        // no name at all
        ".",
        "..",
        "...",                     // a name, not a step
        "a/b",                     // two names
        std::string("a\0b", 3),    // NUL inside
        std::string(255, 'n'),     // the longest name
        std::string(256, 'n'),
        "\x7F",                    // the last ASCII unit
        "caf\xC3\xA9",             // é, two bytes
        "\xE2\x82\xAC" "uro",      // €, three bytes
        "\xF0\x9F\x98\x80",        // a character past the BMP: a surrogate pair on the phone
        "\xEF\xBF\xBD",            // U+FFFD written out is a name like any other
        "bad\xC3",                 // a sequence cut short
        "\xC3\x28",                // a lead byte without its continuation
        "\x80",                    // a lone continuation byte
        "\xC0\xAF",                // an overlong '/'
        "\xED\xA0\x80",            // a surrogate written as UTF-8
        "\xF5\x80\x80\x80",        // past U+10FFFF
        "\xFF",
        std::string(254, 'x') + "\xC3\xA9", // 255 units from 256 bytes
    };
    for (const std::string& utf8 : names) {
        SCOPED_TRACE(testing::PrintToString(utf8));
        std::u16string fast;
        std::u16string slow;
        const bool expected = roundTripPhoneName(utf8, slow);
        EXPECT_EQ(HostTree::phoneName(utf8, fast), expected);
        if (expected) {
            EXPECT_EQ(fast, slow);
        }
    }
}

TEST(HostNameTest, PhoneNamesAreHostNamesWhenTheirConversionThereAndBackKeepsThem)
{
    const std::u16string names[] = {
        u"plain.txt",
        u"",
        u"\x7F",
        u"\x80",
        u"caf\u00E9",
        u"\U0001F600",     // a surrogate pair
        u"a\xD800",        // a lone high surrogate: no host name
        u"\xDC00z",        // a lone low surrogate
        u"\xFFFD",
    };
    for (const std::u16string& name : names) {
        SCOPED_TRACE(Lang::Platform::toUtf8(name));
        std::string fast;
        std::string slow;
        const bool expected = roundTripHostName(name, slow);
        EXPECT_EQ(HostTree::hostName(name, fast), expected);
        if (expected) {
            EXPECT_EQ(fast, slow);
        }
    }
}

} // namespace
} // namespace emulator::test
