#include "platform/ui/TextNoCase.h"

#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace ui;

int sign(int value) { return (value > 0) - (value < 0); }

TEST(TextNoCase, ComparesLettersOfTheFoldedBlocksWithoutCase)
{
    struct Case {
        std::u16string a;
        std::u16string b;
        int order;
    };
    const Case cases[] = {
        {u"abc", u"ABC", 0},
        {u"ab", u"aBc", -1},  // a shorter text before a longer one that begins with it
        {u"", u"a", -1},
        {u"b", u"AZ", 1},
        {u"\u00C0", u"\u00E0", 0},  // Latin-1
        {u"\u00D7", u"\u00F7", -1}, // multiplication and division signs are no letters
        {u"\u03A9", u"\u03C9", 0},  // Greek
        {u"\u03A2", u"\u03C2", -1}, // no capital of the final sigma
        {u"\u0410", u"\u0430", 0},  // Cyrillic
        {u"\u0400", u"\u0450", 0},
        {u"a", std::u16string(u"a\0", 2), -1},
        {u"Z", u"a", 1}, // folded: 'z' after 'a'
        {u"[", u"a", -1},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(sign(compareNoCase(test.a, test.b)), test.order);
        EXPECT_EQ(sign(compareNoCase(test.b, test.a)), -test.order);
    }
}

// The keys of the first and the next four units stand in for the comparison wherever they differ; texts
// over letters of both cases, U+0000 and units folded or not, of every length up to twelve.
TEST(TextNoCase, KeysOrderTextsAsTheComparisonDoesWhereverTheyDiffer)
{
    const char16_t units[] = {0, u'a', u'A', u'b', u'-', 0x00C0, 0x00E0, 0x00D7, 0x0410, 0x0430, 0x0400, 0x0450, 0xFFFF};
    std::mt19937 random(3);
    std::vector<std::u16string> texts;
    for (int n = 0; n < 500; ++n) {
        std::u16string text(random() % 13, u' ');
        for (char16_t& unit : text)
            unit = units[random() % std::size(units)];
        texts.push_back(text);
    }
    for (const std::u16string& a : texts) {
        const std::pair keysA{noCaseKey(a), noCaseKey(a, 4)};
        for (const std::u16string& b : texts) {
            const std::pair keysB{noCaseKey(b), noCaseKey(b, 4)};
            const int order = sign(compareNoCase(a, b));
            if (keysA.first != keysB.first) {
                ASSERT_EQ(keysA.first < keysB.first ? -1 : 1, order);
            }
            if (keysA != keysB) {
                ASSERT_EQ(keysA < keysB ? -1 : 1, order);
            } else if (a.size() <= 8 && b.size() <= 8 && a.find(u'\0') == std::u16string::npos &&
                       b.find(u'\0') == std::u16string::npos) {
                ASSERT_EQ(order, 0); // eight units cover the whole texts
            }
        }
    }
}

} // namespace
