/*
 * Checks the conversion between Unicode and Windows-1252 bytes, in which a character without a
 * byte of its own becomes a hexadecimal reference such as "&#x100;". The tests go from the byte
 * table through single characters to whole UTF-16 strings. Small helpers turn the pointer
 * interface into plain strings and counts that tables of cases can compare. The round trips at the
 * end would pass a mistake that both directions share, so the expected bytes are also spelled out.
 */
#include "text/Windows1252.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

using Lang::Platform::Windows1252;

namespace {

// The text is matched in full, numbers included. `available` is signed because a reversed range
// reports a negative size.
std::string rangeMessage(const std::string& operation, std::size_t required, long available)
{
    return "Invalid pointer range passed to Lang::Platform::Windows1252::" + operation +
           ": type=char, required=" + std::to_string(required) + ", available=" + std::to_string(available);
}

std::string encode(char32_t c)
{
    // Sixteen bytes hold the longest output, "&#x" plus eight digits plus ";", which is twelve
    // bytes. toStorage returns the end of what it wrote, so the string gets exactly those bytes, a
    // zero byte included.
    char storage[16];
    return std::string(storage, Windows1252::toStorage(c, storage, storage + sizeof storage));
}

struct Decoded {
    char32_t c;
    std::size_t consumed;
};

Decoded decode(const std::string& bytes)
{
    // toChar takes the position by reference and moves it past what it read, so the distance from
    // the start is the number of bytes consumed: 1 for "Ab", 6 for "&#x80;".
    const char* pos = bytes.data();
    const char32_t c = Windows1252::toChar(pos, bytes.data() + bytes.size());
    return {c, static_cast<std::size_t>(pos - bytes.data())};
}

} // namespace

TEST(Windows1252Test, TableIsTheCodePageWithUndefinedBytesMappedToThemselves)
{
    const char32_t upperControlBlock[32] = {
        0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
        0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
        0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
    };
    for (unsigned byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        // Outside 0x80 to 0x9F a byte is its own code point. Inside, the index is the offset from
        // 0x80: byte 0x99 reads entry 25, which is 0x2122.
        const char32_t expected = byte >= 0x80 && byte < 0xA0 ? upperControlBlock[byte - 0x80] : byte;
        EXPECT_EQ(Windows1252::codePoint(static_cast<unsigned char>(byte)), expected);
    }
}

TEST(Windows1252Test, ToStorageWritesAByteOrAReference)
{
    struct Case {
        char32_t c;
        std::string bytes;
    };
    // A code point gets a single byte only if the table maps some byte to it, so neighbours can
    // differ: U+0080 takes six bytes and U+0081 takes one.
    const std::vector<Case> cases = {
        {U'A', "A"},
        {0x00, std::string(1, '\0')},
        {0x7F, "\x7F"},
        {0x20AC, "\x80"}, // euro sign
        {0x80, "&#x80;"}, // byte 0x80 means the euro sign, so U+0080 needs a reference
        {0x9F, "&#x9F;"},
        {0x81, "\x81"}, // the undefined bytes stand for themselves
        {0x8D, "\x8D"},
        {0x8F, "\x8F"},
        {0x90, "\x90"},
        {0x9D, "\x9D"},
        {0xA0, "\xA0"},
        {0xFF, "\xFF"},
        {0x152, "\x8C"}, // lowest code point of the remapped block
        {0x178, "\x9F"},
        {0x2122, "\x99"}, // highest code point of the remapped block
        {0x100, "&#x100;"},
        {0x2123, "&#x2123;"},
        {0xFFFD, "&#xFFFD;"},
        {0x1F600, "&#x1F600;"},
        {0x10FFFF, "&#x10FFFF;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        EXPECT_EQ(encode(c.c), c.bytes);
    }
}

// The reverse lookup must give what a scan of the table in byte order gives.
TEST(Windows1252Test, ToStorageAgreesWithAScanOfTheTable)
{
    for (char32_t c = 0; c < 0x3000; ++c) {
        std::string expected;
        // An empty `expected` means that no byte has matched yet. Code point 0 ends the scan too,
        // because its result is a string of length one holding a zero byte.
        for (unsigned byte = 0; byte < 256 && expected.empty(); ++byte) {
            if (Windows1252::codePoint(static_cast<unsigned char>(byte)) == c) {
                expected = std::string(1, static_cast<char>(byte));
            }
        }
        if (expected.empty()) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "&#x%X;", static_cast<unsigned>(c));
            expected = hex;
        }
        ASSERT_EQ(encode(c), expected) << "U+" << std::hex << static_cast<unsigned>(c);
    }
}

TEST(Windows1252Test, ToStorageChecksTheRangeForTheWholeReference)
{
    struct Case {
        char32_t c;
        std::size_t required;
    };
    // `required` is four bytes for "&#x" and ";" plus the hexadecimal digits: 0xFFF gives 4 + 3 =
    // 7 and 0x1000 gives 4 + 4 = 8. Values above 0x10FFFF are written as well, not rejected.
    const std::vector<Case> cases = {
        {0x80, 6},      {0x100, 7},     {0xFFF, 7},       {0x1000, 8},      {0xFFFF, 8},     {0x10000, 9},
        {0xFFFFF, 9},   {0x100000, 10}, {0x10FFFF, 10},   {0xFFFFFF, 10},   {0x1000000, 11}, {0xFFFFFFF, 11},
        // Eight digits need twelve bytes; a check for eleven would let the ';' overrun the range.
        {0x10000000, 12}, {0xFFFFFFFF, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<unsigned>(c.c));
        // The extra byte is a guard. The first call gets a range one byte short and must throw;
        // the second gets exactly `required` bytes and must fit without touching the guard.
        std::string storage(c.required + 1, '#');
        try {
            Windows1252::toStorage(c.c, storage.data(), storage.data() + c.required - 1);
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::range_error& error) {
            EXPECT_EQ(error.what(), rangeMessage("toStorage", c.required, static_cast<long>(c.required) - 1));
        }
        // The length has to be checked before anything is written, so that a failed call leaves no
        // half reference behind.
        EXPECT_EQ(storage, std::string(c.required + 1, '#'));
        EXPECT_EQ(Windows1252::toStorage(c.c, storage.data(), storage.data() + c.required),
                  storage.data() + c.required);
        EXPECT_EQ(storage[c.required - 1], ';');
        EXPECT_EQ(storage[c.required], '#');
    }
}

TEST(Windows1252Test, RangeChecksOfEmptyAndReversedRanges)
{
    char bytes[4] = {'a', 'b', 'c', 'd'};
    const char* const cbytes = bytes;
    try {
        Windows1252::toStorage(U'a', bytes + 1, bytes + 1);
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::range_error& error) {
        EXPECT_EQ(error.what(), rangeMessage("toStorage", 1, 0));
    }
    try {
        // The end lies two bytes before the start, so 1 - 3 = -2 bytes are available. Taken as an
        // unsigned number, that would look like plenty of room.
        Windows1252::toStorage(U'a', bytes + 3, bytes + 1);
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::range_error& error) {
        EXPECT_EQ(error.what(), rangeMessage("toStorage", 1, -2));
    }
    try {
        const char* pos = cbytes + 4;
        Windows1252::toChar(pos, cbytes + 4);
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::range_error& error) {
        EXPECT_EQ(error.what(), rangeMessage("toChar", 1, 0));
    }
    try {
        const char* pos = cbytes + 4;
        Windows1252::toChar(pos, cbytes);
        ADD_FAILURE() << "nothing thrown";
    } catch (const std::range_error& error) {
        EXPECT_EQ(error.what(), rangeMessage("toChar", 1, -4));
    }
}

TEST(Windows1252Test, ToCharDecodesBytesAndReferences)
{
    struct Case {
        const char* what;
        std::string bytes;
        char32_t c;
        std::size_t consumed;
    };
    // A reference counts only as a whole, with digits, a ';' and a value up to 0x10FFFF. Otherwise
    // '&' stands for itself and one byte is consumed, so the next call would start at '#'.
    const std::vector<Case> cases = {
        {"letter", "Ab", U'A', 1},
        {"euro sign", "\x80", 0x20AC, 1},
        {"undefined byte", "\x81", 0x81, 1},
        {"top byte", "\xFF", 0xFF, 1},
        {"hexadecimal reference", "&#x80;", 0x80, 6},
        {"lower-case hex digits", "&#x1f600;", 0x1F600, 9},
        {"supplementary reference", "&#x1F600;z", 0x1F600, 9},
        {"decimal reference", "&#65;", U'A', 5},
        {"shortest reference", "&#7;", 7, 4},
        {"highest code point", "&#x10FFFF;", 0x10FFFF, 10},
        {"leading zeros", "&#x0041;", U'A', 8},
        // strtoul skips white space, takes a sign and, in base 16, a "0x" prefix.
        {"white space before the number", "&# 65;", U'A', 6},
        {"plus sign", "&#+65;", U'A', 6},
        {"0x prefix after &#x", "&#x0x41;", U'A', 8},
        {"ampersand alone", "&", U'&', 1},
        {"too short for a reference", "&#5", U'&', 1},
        {"no digits", "&#x;", U'&', 1},
        {"no digits, decimal", "&#;;", U'&', 1},
        {"no semicolon", "&#65", U'&', 1},
        {"other byte after the digits", "&#65:", U'&', 1},
        {"above the code space", "&#x110000;", U'&', 1},
        {"far above the code space", "&#99999999999999999999999;", U'&', 1},
        {"negative number wraps to a huge value", "&#-1;", U'&', 1},
        {"upper-case X is no hexadecimal marker", "&#X41;", U'&', 1},
        {"hash alone", "#65;", U'#', 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Decoded decoded = decode(c.bytes);
        EXPECT_EQ(decoded.c, c.c);
        EXPECT_EQ(decoded.consumed, c.consumed);
    }
}

TEST(Windows1252Test, ToCharReadsNoReferenceBeyondTheRange)
{
    // The ';' and a digit lie just past the end of the range.
    const std::string bytes = "&#65;&#x4;1";
    // Both references are complete in memory, but the ranges stop at offsets 4 and 9, right before
    // each ';'. A '&' comes out only if the given end is respected.
    const char* pos = bytes.data();
    EXPECT_EQ(Windows1252::toChar(pos, bytes.data() + 4), U'&');
    EXPECT_EQ(pos, bytes.data() + 1);
    pos = bytes.data() + 5;
    EXPECT_EQ(Windows1252::toChar(pos, bytes.data() + 9), U'&');
    EXPECT_EQ(pos, bytes.data() + 6);
}

TEST(Windows1252Test, ToWindows1252EncodesEachCharacter)
{
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {u"", ""},
        {u"Readme.txt", "Readme.txt"},
        {u"A\u20AC", "A\x80"},
        {u"\u00C4rger \u00FC", "\xC4rger \xFC"},
        {u"\u0080", "&#x80;"},
        {u"\u0081", "\x81"},
        {u"a\U0001F600b", "a&#x1F600;b"},
        {u"\u4E2D\u6587", "&#x4E2D;&#x6587;"},
        {u"&#65;", "&#65;"}, // passes unchanged, so it decodes as "A"
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Lang::Platform::toWindows1252(c.text), c.bytes);
    }
}

TEST(Windows1252Test, ToWindows1252RejectsMalformedUtf16)
{
    struct Case {
        std::u16string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{u'a', char16_t(0xDC00)}, "Unpaired UTF-16 low-surrogate"},
        {{u'a', char16_t(0xD800)}, "Incomplete UTF-16 surrogate pair"},
        {{char16_t(0xD800), u'a'}, "Unpaired UTF-16 high-surrogate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            Lang::Platform::toWindows1252(c.text);
            ADD_FAILURE() << "nothing thrown";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
}

TEST(Windows1252Test, FromWindows1252DecodesBytesAndReferences)
{
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    // After a failed reference the decoder moves on by one byte and tries again. In "&#&#65;" the
    // first two bytes therefore stand for themselves and the rest becomes "A".
    const std::vector<Case> cases = {
        {"", u""},
        {"Readme.txt", u"Readme.txt"},
        {"\x80", u"\u20AC"},
        {"\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
        {"&#x80;", u"\u0080"},
        {"&#x1F600;", u"\U0001F600"},
        {"&#65;", u"A"},
        {"a&#x41;b&#66;c", u"aAbBc"},
        {"&&#65;", u"&A"},
        // Malformed references decode byte by byte.
        {"&#x;", u"&#x;"},
        {"&#65", u"&#65"},
        {"&#x110000;", u"&#x110000;"},
        {"&#&#65;", u"&#A"},
        {"&#x41&#x42;", u"&#x41B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Lang::Platform::fromWindows1252(c.bytes), c.text);
    }
}

TEST(Windows1252Test, EveryByteSurvivesARoundTrip)
{
    // In ascending order '&' is followed by an apostrophe and not by '#', so these bytes form no
    // reference that decoding would shorten.
    std::string bytes;
    for (unsigned byte = 0; byte < 256; ++byte) {
        bytes += static_cast<char>(byte);
    }
    EXPECT_EQ(Lang::Platform::toWindows1252(Lang::Platform::fromWindows1252(bytes)), bytes);
}

TEST(Windows1252Test, EveryCharacterSurvivesARoundTrip)
{
    for (char32_t c = 0; c < 0x110000; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        std::u16string text;
        if (c > 0xFFFF) {
            // The high unit carries the upper bits after 0x10000 is taken off, the low unit the
            // lower ten, which the subtraction does not change. 0x1F600 gives 0xF600 >> 10 = 0x3D,
            // so 0xD83D, and 0x200, so 0xDE00.
            text = {char16_t(0xD800 + ((c - 0x10000) >> 10)), char16_t(0xDC00 + (c & 0x3FF))};
        } else {
            text = std::u16string(1, char16_t(c));
        }
        // This holds for one character at a time; a text that spells out a reference, such as
        // "&#65;", comes back as "A".
        ASSERT_EQ(Lang::Platform::fromWindows1252(Lang::Platform::toWindows1252(text)), text)
            << "U+" << std::hex << static_cast<unsigned>(c);
    }
}
