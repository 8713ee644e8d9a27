// The string conversions copy ASCII in runs and size their output ahead; these tests hold them to the
// character-by-character rules around every place where a run or the sizing could go wrong: the ends of
// ASCII and Latin-1, the code page's letters in 0x80..0x9F and its undefined bytes, surrogates, references
// and the edges of a run's chunk.
#include "text/Utf16.h"
#include "text/Utf8.h"
#include "text/Windows1252.h"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Lang::Platform::Utf16;
using Lang::Platform::Windows1252;

// What a conversion gave: its text, or the message of what it threw.
template <class Text>
struct Outcome {
    Text text;
    std::string error;
    bool operator==(const Outcome&) const = default;
};

template <class Text>
std::ostream& operator<<(std::ostream& out, const Outcome<Text>& outcome)
{
    if (!outcome.error.empty())
        return out << "threw " << outcome.error;
    out << "units";
    for (auto unit : outcome.text)
        out << ' ' << std::hex << static_cast<unsigned>(static_cast<std::make_unsigned_t<decltype(unit)>>(unit));
    return out;
}

template <class Text, class Convert>
Outcome<Text> outcomeOf(Convert convert)
{
    try {
        return {convert(), ""};
    } catch (const std::exception& error) {
        return {Text(), error.what()};
    }
}

// The conversions as their rules state them: one character at a time through the storage operations.
std::string toWindows1252OneByOne(const std::u16string& text)
{
    std::string bytes;
    const char16_t* pos = text.data();
    const char16_t* const end = pos + text.size();
    while (pos != end) {
        char storage[16];
        bytes.append(storage, Windows1252::toStorage(Utf16::toChar(pos, end), storage, storage + sizeof storage));
    }
    return bytes;
}

std::u16string fromWindows1252OneByOne(const std::string& bytes)
{
    std::u16string text;
    const char* pos = bytes.data();
    const char* const end = pos + bytes.size();
    while (pos != end) {
        char16_t storage[2];
        text.append(storage, Utf16::toStorage(Windows1252::toChar(pos, end), storage, storage + 2));
    }
    return text;
}

std::string utf8Of(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::string toUtf8OneByOne(const std::u16string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (Utf16::isHighSurrogate(text[i]) && i + 1 < text.size() && Utf16::isLowSurrogate(text[i + 1])) {
            out += utf8Of(0x10000 + ((char32_t(text[i]) - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else {
            out += utf8Of(Utf16::isSurrogate(text[i]) ? 0xFFFD : text[i]);
        }
    }
    return out;
}

// Each lead byte and the range its one to three continuation bytes must make; anything else is one
// malformed byte.
std::u16string fromUtf8OneByOne(const std::string& bytes)
{
    std::u16string out;
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        std::size_t length = 0;
        char32_t c = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1, c = lead;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2, c = lead & 0x1F, smallest = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3, c = lead & 0x0F, smallest = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4, c = lead & 0x07, smallest = 0x10000;
        }
        bool valid = length != 0 && i + length <= bytes.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(bytes[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid || c < smallest || (c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            out += char16_t(0xFFFD);
            ++i;
            continue;
        }
        char16_t storage[2];
        out.append(storage, Utf16::toStorage(c, storage, storage + 2));
        i += length;
    }
    return out;
}

std::u16string units(std::initializer_list<char16_t> list)
{
    return std::u16string(list);
}

// ASCII runs of the lengths around a chunk (the conversions test 16 units together), with the character
// put at every place in them.
template <class Text>
std::vector<Text> placedInRuns(const Text& character)
{
    std::vector<Text> texts;
    for (std::size_t length : {0u, 1u, 15u, 16u, 17u, 31u, 32u, 33u}) {
        for (std::size_t at = 0; at <= length; ++at) {
            Text text(length, 'a');
            text.insert(at, character);
            texts.push_back(text);
        }
    }
    return texts;
}

} // namespace

TEST(ConversionRuns, ToWindows1252AtTheEdgesOfAsciiAndTheCodePage)
{
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {u"\u007F", "\x7F"},
        {u"\u0080", "&#x80;"}, // byte 0x80 is the euro sign
        {u"\u0081", "\x81"},   // the five undefined bytes stand for themselves
        {u"\u008D\u008F\u0090\u009D", "\x8D\x8F\x90\x9D"},
        {u"\u0082", "&#x82;"},
        {u"\u009F", "&#x9F;"},
        {u"\u00A0", "\xA0"},
        {u"\u00FF", "\xFF"},
        {u"\u0100", "&#x100;"},
        {u"\u0152\u0178\u0192\u02C6\u02DC", "\x8C\x9F\x83\x88\x98"},
        {u"\u20AC\u2122\u201A", "\x80\x99\x82"},
        {u"\uFFFF", "&#xFFFF;"},
        {u"\U00010000", "&#x10000;"},
        {u"\U0010FFFF", "&#x10FFFF;"},
        {std::u16string(1, u'\0'), std::string(1, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Lang::Platform::toWindows1252(c.text), c.bytes);
        for (const std::u16string& text : placedInRuns(c.text)) {
            std::string expected = toWindows1252OneByOne(text);
            ASSERT_EQ(Lang::Platform::toWindows1252(text), expected);
        }
    }
}

TEST(ConversionRuns, ToWindows1252RefusesMalformedUtf16WhereverItStands)
{
    struct Case {
        std::u16string text;
        std::string message;
    };
    const std::vector<Case> cases = {
        {units({0xDC00}), "Unpaired UTF-16 low-surrogate"},
        {units({0xDFFF, 0xD800}), "Unpaired UTF-16 low-surrogate"},
        {units({0xD800, u'a'}), "Unpaired UTF-16 high-surrogate"},
        {units({0xDBFF, 0xD800}), "Unpaired UTF-16 high-surrogate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        for (const std::u16string& text : placedInRuns(c.text)) {
            const auto outcome = outcomeOf<std::string>([&] { return Lang::Platform::toWindows1252(text); });
            ASSERT_EQ(outcome.error, c.message);
        }
    }
    // A high half at the very end is incomplete, however long the run before it.
    for (std::size_t length : {0u, 15u, 16u, 17u, 32u}) {
        std::u16string text(length, u'a');
        text += char16_t(0xD800);
        EXPECT_EQ(outcomeOf<std::string>([&] { return Lang::Platform::toWindows1252(text); }).error,
                  "Incomplete UTF-16 surrogate pair");
    }
}

TEST(ConversionRuns, ToWindows1252GrowsForManyReferences)
{
    // Each pair of units becomes ten bytes, far beyond the one byte per unit the string starts with.
    std::u16string text;
    std::string expected;
    for (int i = 0; i < 1000; ++i) {
        text += i % 3 ? u"\U0001F600" : u"x\u4E2D";
        expected += i % 3 ? "&#x1F600;" : "x&#x4E2D;";
    }
    EXPECT_EQ(Lang::Platform::toWindows1252(text), expected);
}

TEST(ConversionRuns, FromWindows1252AtTheEdgesOfAsciiAndReferences)
{
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    const std::vector<Case> cases = {
        {"\x7F", u"\u007F"},
        {"\x80", u"\u20AC"},
        {"\x81\x8D\x8F\x90\x9D", u"\u0081\u008D\u008F\u0090\u009D"},
        {"\x9F", u"\u0178"},
        {"\xA0\xFF", u"\u00A0\u00FF"},
        {"&", u"&"},
        {"&#", u"&#"},
        {"&#6", u"&#6"},
        {"&#6;", u"\u0006"}, // the shortest reference
        {"&#x1F600;", u"\U0001F600"},
        {"&#x10FFFF;", u"\U0010FFFF"},
        {"&#1114112;", u"&#1114112;"}, // 0x110000
        {std::string(1, '\0'), std::u16string(1, u'\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Lang::Platform::fromWindows1252(c.bytes), c.text);
        for (const std::string& bytes : placedInRuns(c.bytes)) {
            const std::u16string expected = fromWindows1252OneByOne(bytes);
            ASSERT_EQ(Lang::Platform::fromWindows1252(bytes), expected);
        }
    }
}

TEST(ConversionRuns, Utf8AtTheEdgesOfEachLength)
{
    struct Case {
        std::u16string text;
        std::string bytes;
    };
    const std::vector<Case> cases = {
        {u"\u007F", "\x7F"},
        {u"\u0080", "\xC2\x80"},
        {u"\u07FF", "\xDF\xBF"},
        {u"\u0800", "\xE0\xA0\x80"},
        {u"\uFFFF", "\xEF\xBF\xBF"},
        {u"\U00010000", "\xF0\x90\x80\x80"},
        {u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Lang::Platform::toUtf8(c.text), c.bytes);
        EXPECT_EQ(Lang::Platform::fromUtf8(c.bytes), c.text);
        for (const std::u16string& text : placedInRuns(c.text)) {
            ASSERT_EQ(Lang::Platform::toUtf8(text), toUtf8OneByOne(text));
            ASSERT_EQ(Lang::Platform::fromUtf8(Lang::Platform::toUtf8(text)), text);
        }
    }
}

TEST(ConversionRuns, Utf8ReplacesWhatIsMalformed)
{
    // Unpaired surrogates are written as U+FFFD.
    EXPECT_EQ(Lang::Platform::toUtf8(units({u'a', 0xDC00, 0xD800, u'b', 0xD800})),
              "a\xEF\xBF\xBD\xEF\xBF\xBD" "b\xEF\xBF\xBD");
    struct Case {
        std::string bytes;
        std::u16string text;
    };
    const std::vector<Case> cases = {
        {"\x80", u"\uFFFD"},
        {"\xC0\x80", u"\uFFFD\uFFFD"},     // overlong NUL
        {"\xC1\xBF", u"\uFFFD\uFFFD"},     // overlong
        {"\xE0\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"}, // past U+10FFFF
        // Bytes F5..FF lead nothing; they are not three-byte leads.
        {"\xF5\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xFF\x80\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"\xE4\xB8", u"\uFFFD\uFFFD"}, // cut short at the end
        {"\xF0\x9F\x98", u"\uFFFD\uFFFD\uFFFD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(Lang::Platform::fromUtf8(c.bytes), c.text);
        for (const std::string& bytes : placedInRuns(c.bytes))
            ASSERT_EQ(Lang::Platform::fromUtf8(bytes), fromUtf8OneByOne(bytes));
    }
}

// Texts drawn from units that sit at the edges the conversions care about, compared with the
// character-by-character conversions.
TEST(ConversionRuns, RandomTextsConvertAsCharacterByCharacter)
{
    const std::vector<char16_t> alphabet = {u'a', u'&', u'#', u'x', u'4', u'1', u';', 0x7F, 0x80, 0x81,
                                            0x9D, 0x9F, 0xA0, 0xFF, 0x100, 0x20AC, 0xFFFF, 0xD83D, 0xDE00};
    const std::string byteAlphabet = std::string("a&#x41;9") + "\x7F\x80\x81\x9D\xA0\xC2\xE4\xB8\xF0\x9F\xF5\xFF";
    std::mt19937 random(1252);
    for (int round = 0; round < 4000; ++round) {
        const std::size_t length = random() % 70;
        std::u16string text;
        std::string bytes;
        for (std::size_t i = 0; i < length; ++i) {
            // Mostly ASCII, so that runs and chunks form.
            text += random() % 3 ? u'a' : alphabet[random() % alphabet.size()];
            bytes += random() % 3 ? 'a' : byteAlphabet[random() % byteAlphabet.size()];
        }
        const auto fast = outcomeOf<std::string>([&] { return Lang::Platform::toWindows1252(text); });
        const auto slow = outcomeOf<std::string>([&] { return toWindows1252OneByOne(text); });
        ASSERT_EQ(fast, slow) << "round " << round;
        ASSERT_EQ(Lang::Platform::fromWindows1252(bytes), fromWindows1252OneByOne(bytes)) << "round " << round;
        ASSERT_EQ(Lang::Platform::toUtf8(text), toUtf8OneByOne(text)) << "round " << round;
        ASSERT_EQ(Lang::Platform::fromUtf8(bytes), fromUtf8OneByOne(bytes)) << "round " << round;
    }
}
