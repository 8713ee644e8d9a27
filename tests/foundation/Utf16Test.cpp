/*
 * Pins down how Utf16 converts between code points and UTF-16 units within a range given by two
 * pointers. Most tests run a table of cases through one function and compare the result, the
 * pointer movement or the exact exception text. Together they separate two kinds of failure: a
 * range too short to hold anything raises std::range_error in every function, while malformed
 * surrogates raise std::invalid_argument in toChar but only end the count in storageUsed and
 * getIndex.
 */
#include "text/Utf16.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using Lang::Platform::Utf16;

namespace {

// Compares the whole text, not a part of it. An exception of another type is not caught here and
// leaves the helper, so the test fails through the framework instead.
template <typename Exception>
void expectThrowsWithText(const std::function<void()>& call, const std::string& text)
{
    try {
        call();
        ADD_FAILURE() << "nothing thrown, expected: " << text;
    } catch (const Exception& error) {
        EXPECT_EQ(error.what(), text);
    }
}

// The available count is signed because a reversed range is reported as a negative distance: from
// units + 3 to units it is -3, giving "required=1, available=-3".
std::string rangeMessage(const std::string& operation, std::size_t required, long available)
{
    return "Invalid pointer range passed to Lang::Platform::Utf16::" + operation + ": type=wchar_t, required=" +
           std::to_string(required) + ", available=" + std::to_string(available);
}

} // namespace

TEST(Utf16Test, RangeChecksNameOperationAndCounts)
{
    // Two letters followed by the pair for U+1F600. The cases mostly need valid addresses whose
    // distance gives the available count, and the array must be writable for toStorage.
    char16_t units[4] = {u'a', u'b', 0xD83D, 0xDE00};
    const char16_t* const cunits = units;
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message;
    };
    // The lambdas capture the array and pointer by reference, so they may run only while this
    // test's locals exist.
    const std::vector<Case> cases = {
        {"toStorage, empty", [&] { Utf16::toStorage(u'a', units, units); }, rangeMessage("toStorage", 1, 0)},
        {"toStorage, pair in one unit", [&] { Utf16::toStorage(0x1F600, units, units + 1); },
         rangeMessage("toStorage", 2, 1)},
        {"toStorage, reversed", [&] { Utf16::toStorage(u'a', units + 3, units); }, rangeMessage("toStorage", 1, -3)},
        {"storageUsed, empty", [&] { Utf16::storageUsed(cunits + 2, cunits + 2); }, rangeMessage("storageUsed", 1, 0)},
        {"storageUsed, reversed", [&] { Utf16::storageUsed(cunits + 1, cunits); },
         rangeMessage("storageUsed", 1, -1)},
        {"toChar, empty",
         [&] {
             // toChar advances the pointer passed to it, so it gets a variable of its own and
             // cunits stays unchanged for the other cases.
             const char16_t* pos = cunits;
             Utf16::toChar(pos, cunits);
         },
         rangeMessage("toChar", 1, 0)},
        {"toChar, reversed",
         [&] {
             const char16_t* pos = cunits + 4;
             Utf16::toChar(pos, cunits + 2);
         },
         rangeMessage("toChar", 1, -2)},
        // Even a count of 0 needs a unit.
        {"getIndex, empty, n=0", [&] { Utf16::getIndex(cunits, cunits, 0); }, rangeMessage("getIndex", 1, 0)},
        {"getIndex, empty, n=3", [&] { Utf16::getIndex(cunits + 4, cunits + 4, 3); },
         rangeMessage("getIndex", 1, 0)},
        {"getIndex, reversed", [&] { Utf16::getIndex(cunits + 4, cunits, 1); }, rangeMessage("getIndex", 1, -4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectThrowsWithText<std::range_error>(c.call, c.message);
    }
}

TEST(Utf16Test, ToStorageWritesOneUnitOrASurrogatePair)
{
    struct Case {
        char32_t c;
        std::u16string units;
    };
    // A pair carries the value above 0x10000 in two ten-bit halves. For 0x1F600 that is 0xF600:
    // the upper half 0x3D gives 0xD83D and the lower half 0x200 gives 0xDE00.
    const std::vector<Case> cases = {
        {0x0000, std::u16string(1, u'\0')},
        {U'A', u"A"},
        {0xFFFF, u"\uFFFF"},
        {0xD800, std::u16string(1, char16_t(0xD800))}, // written as given, not checked
        {0x10000, {char16_t(0xD800), char16_t(0xDC00)}},
        {0x1F600, {char16_t(0xD83D), char16_t(0xDE00)}},
        {0x10FFFF, {char16_t(0xDBFF), char16_t(0xDFFF)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        // One unit more than the longest encoding. The filler in the last place reveals a write
        // past the pair even though the range would permit it.
        char16_t storage[3] = {u'#', u'#', u'#'};
        char16_t* const stop = Utf16::toStorage(c.c, storage, storage + 3);
        // The returned pointer is one past the last unit written, so this string holds exactly the
        // output.
        EXPECT_EQ(std::u16string(storage, stop), c.units);
        EXPECT_EQ(storage[2], u'#');
    }
}

TEST(Utf16Test, ToStorageNeedsOnlyTheUnitsItWrites)
{
    // Here the ranges are exactly as long as the output, one unit and then two, so a fixed demand
    // for two units would make the first call throw.
    char16_t storage[2] = {};
    EXPECT_EQ(Utf16::toStorage(u'x', storage, storage + 1), storage + 1);
    EXPECT_EQ(Utf16::toStorage(0x10437, storage, storage + 2), storage + 2);
}

TEST(Utf16Test, StorageUsedCountsTheCharacterAtTheStart)
{
    struct Case {
        const char* what;
        std::u16string units;
        std::size_t used;
    };
    // Zero means that no complete character starts here. It is returned without an exception,
    // unlike an empty range, which throws.
    const std::vector<Case> cases = {
        {"letter", u"ab", 1},
        {"last unit below the surrogates", u"\uD7FF", 1},
        {"first unit above the surrogates", u"\uE000", 1},
        {"pair", {char16_t(0xD83D), char16_t(0xDE00), u'a'}, 2},
        {"pair at the range boundaries", {char16_t(0xDBFF), char16_t(0xDFFF)}, 2},
        {"lone low surrogate", {char16_t(0xDC00), u'a'}, 0},
        {"high surrogate at the end", {char16_t(0xD800)}, 0},
        {"high surrogate before a letter", {char16_t(0xDBFF), u'a'}, 0},
        {"two high surrogates", {char16_t(0xD800), char16_t(0xD800)}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf16::storageUsed(c.units.data(), c.units.data() + c.units.size()), c.used);
    }
}

TEST(Utf16Test, StorageUsedLooksOnlyInsideTheRange)
{
    // The low half does exist in memory, just behind the end of the range. An implementation that
    // looked at it would answer 2 instead of 0.
    const char16_t units[] = {0xD83D, 0xDE00};
    EXPECT_EQ(Utf16::storageUsed(units, units + 1), 0u);
}

TEST(Utf16Test, ToCharDecodesAndAdvances)
{
    struct Case {
        std::u16string units;
        char32_t c;
        std::size_t advance;
    };
    const std::vector<Case> cases = {
        {u"Az", U'A', 1},
        {std::u16string(1, u'\0'), 0, 1},
        {u"\uFFFF", 0xFFFF, 1},
        {{char16_t(0xD800), char16_t(0xDC00)}, 0x10000, 2},
        {{char16_t(0xD83D), char16_t(0xDE00), u'x'}, 0x1F600, 2},
        {{char16_t(0xDBFF), char16_t(0xDFFF)}, 0x10FFFF, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        const char16_t* pos = c.units.data();
        EXPECT_EQ(Utf16::toChar(pos, c.units.data() + c.units.size()), c.c);
        // The pointer must land on the next character, one unit on for a single unit and two for a
        // pair, so that repeated calls can walk a text.
        EXPECT_EQ(pos, c.units.data() + c.advance);
    }
}

TEST(Utf16Test, ToCharRejectsMalformedSurrogates)
{
    struct Case {
        const char* what;
        std::u16string units;
        // Kept apart from the size of the text so that a range can end in the middle of a pair.
        std::size_t rangeLength;
        std::string message;
    };
    // The message depends on what is found: a low half in first place is an unpaired low one, a
    // high half with nothing after it in the range is incomplete, and a high half followed by
    // anything but a low one is an unpaired high one.
    const std::vector<Case> cases = {
        {"lone low surrogate", {char16_t(0xDC00), u'a'}, 2, "Unpaired UTF-16 low-surrogate"},
        {"low surrogate before high", {char16_t(0xDE00), char16_t(0xD83D)}, 2, "Unpaired UTF-16 low-surrogate"},
        {"only a high surrogate", {char16_t(0xD800)}, 1, "Incomplete UTF-16 surrogate pair"},
        // The low half lies outside the range.
        {"pair cut by the range", {char16_t(0xD83D), char16_t(0xDE00)}, 1, "Incomplete UTF-16 surrogate pair"},
        {"high surrogate before a letter", {char16_t(0xD83D), u'a'}, 2, "Unpaired UTF-16 high-surrogate"},
        {"two high surrogates", {char16_t(0xDBFF), char16_t(0xD800)}, 2, "Unpaired UTF-16 high-surrogate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const char16_t* pos = c.units.data();
        expectThrowsWithText<std::invalid_argument>([&] { Utf16::toChar(pos, c.units.data() + c.rangeLength); },
                                                    c.message);
        // After a failure the position still points at the offending character.
        EXPECT_EQ(pos, c.units.data());
    }
}

TEST(Utf16Test, GetIndexCountsUnitsOfTheFirstCharacters)
{
    const char16_t high = 0xD83D;
    const char16_t low = 0xDE00;
    struct Case {
        const char* what;
        std::u16string units;
        std::size_t n;
        std::size_t index;
    };
    // The count n is in characters, the result in units: for a, pair, b and n = 2 the letter takes
    // one unit and the pair two, giving 3. Counting ends early, without an exception, at the end
    // of the range or before a malformed unit, so a, lone low half, b yields 1 even for n = 3.
    const std::vector<Case> cases = {
        {"no characters", u"abc", 0, 0},
        {"plain letters", u"abc", 2, 2},
        {"all letters", u"abc", 3, 3},
        {"more than there are", u"abc", 10, 3},
        {"pair counts two units", {u'a', high, low, u'b'}, 2, 3},
        {"through the pair", {u'a', high, low, u'b'}, 3, 4},
        {"stops at a lone low surrogate", {u'a', low, u'b'}, 3, 1},
        {"stops at a high surrogate without its half", {u'a', u'b', high}, 3, 2},
        {"invalid first unit", {low, u'a'}, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf16::getIndex(c.units.data(), c.units.data() + c.units.size(), c.n), c.index);
    }
}
