#include "emulator/PhoneEntry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using emulator::NameOrder;

// The order decides how every directory lists its entries, so it must be exactly std::less's, wherever
// in a word of four units the names first differ.
TEST(NameOrder, OrdersNamesAsTheirCodeUnitsDo)
{
    const std::u16string pairs[][2] = {
        {u"", u""},
        {u"", u"a"},
        {u"abc", u"abd"},
        {u"abcd", u"abce"},         // the last unit of a word
        {u"abcdefgh", u"abcdefgi"}, // a second word
        {u"abcdefghi", u"abcdefghj"}, // past the words
        {u"abcd", u"abcde"},          // one is the other's beginning
        {u"File012_345.txt", u"File012_346.txt"},
        {u"Zeta", u"alpha"},          // upper case before lower
        {u"a\u00E9", u"a\u0100"},         // the high byte of a unit decides
        {u"\u0100xyz", u"\u00FFxyz"},     // not the first byte in memory
        {u"a\u0100cd", u"b\u00FFcd"},     // the first unit that differs, not the word's highest
        {u"ab\uFFFFcd", u"ab\u0001cd"},
        {u"ab\xD83D\xDE00", u"ab\xD83D\xDE01"}, // surrogate pairs, unit by unit
        {u"same name", u"same name"},
    };
    const NameOrder order;
    for (const auto& [left, right] : pairs) {
        SCOPED_TRACE(std::string(left.begin(), left.end()) + " / " + std::string(right.begin(), right.end()));
        EXPECT_EQ(order(left, right), left < right);
        EXPECT_EQ(order(right, left), right < left);
    }
}

} // namespace
