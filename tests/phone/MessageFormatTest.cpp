#include "phone/MessageFormat.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

struct FormatCase {
    const char16_t* format;
    std::vector<phone::FormatArg> args;
    const char16_t* expected;
};

std::string narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

void expectFormats(const std::vector<FormatCase>& cases)
{
    for (const FormatCase& c : cases) {
        EXPECT_EQ(phone::formatMessage(c.format, c.args), c.expected) << "format " << narrow(c.format);
    }
}

TEST(MessageFormat, Directives)
{
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    expectFormats({
        {u"file '%s' here", {u"nv/x.bin"}, u"file 'nv/x.bin' here"},
        {u"(%d)", {-42}, u"(-42)"},
        {u"%d", {kMin}, u"-2147483648"},
        // An unsigned argument to %d is read as its 32 bits, as printf does.
        {u"%d", {4294967295u}, u"-1"},
        {u"%i", {7}, u"7"},
        {u"%u", {4294967295u}, u"4294967295"},
        {u"%u", {-1}, u"4294967295"},
        {u"(0x%08x)", {static_cast<std::int32_t>(0x80042103u)}, u"(0x80042103)"},
        {u"%08x", {0x1F}, u"0000001f"},
        {u"(0x%x)", {0xABCDu}, u"(0xabcd)"},
        {u"%x", {0}, u"0"},
        {u"%ld bytes", {10}, u"10 bytes"},
        {u"%o", {33}, u"41"},
        {u"%o", {-1}, u"37777777777"},
        {u"[%5d]", {42}, u"[   42]"},
        {u"[%-5d]", {42}, u"[42   ]"},
        {u"[%05d]", {-42}, u"[-0042]"},
        {u"[%-05d]", {42}, u"[42   ]"},
        {u"[%6s]", {u"ab"}, u"[    ab]"},
        {u"100%% sure", {}, u"100% sure"},
        {u"%%d", {5}, u"%d"},
        // A text argument is copied, not read as a format.
        {u"%s", {u"50%d %s"}, u"50%d %s"},
        {u"%s", {static_cast<const char16_t*>(nullptr)}, u""},
        {u"%s", {u""}, u""},
        {u"", {1}, u""},
    });
}

TEST(MessageFormat, AMissingOrMismatchedArgumentLeavesTheDirective)
{
    expectFormats({
        {u"(%d)", {}, u"(%d)"},
        {u"(0x%08x)", {}, u"(0x%08x)"},
        {u"(%d)", {u"text"}, u"(%d)"},
        {u"'%s'", {3}, u"'%s'"},
        // The mismatched directive still takes its argument, so the next one gets the one after it.
        {u"(%d) : %s", {u"path", u"text"}, u"(%d) : text"},
        {u"%s and %s", {u"a"}, u"a and %s"},
        // Extra arguments are ignored.
        {u"Unable to get file attributes", {u"nv/link", 259, u"text"}, u"Unable to get file attributes"},
    });
}

TEST(MessageFormat, TextThatIsNoDirectiveStaysAndTakesNoArgument)
{
    expectFormats({
        {u"%q %s", {u"a"}, u"%q a"},
        {u"50%", {1}, u"50%"},
        {u"%l", {1}, u"%l"},
        {u"%08", {1}, u"%08"},
        {u"%.3d %d", {1}, u"%.3d 1"},
        // A width beyond any message's is not taken as one.
        {u"%99999999999999999999d|%d", {1}, u"%99999999999999999999d|1"},
    });
}

} // namespace
