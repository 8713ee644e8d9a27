#include "text/CharacterProperties.h"

#include "foundation/CharacterTableDigest.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

using namespace Lang::Platform;

namespace {

// FNV-1a over the little-endian bytes of a value, as tools/unicode/generate.js computes it.
void fnv1a(std::uint32_t& hash, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        hash ^= (value >> (8 * i)) & 0xFF;
        hash *= 0x01000193;
    }
}

constexpr std::uint32_t fnvOffset = 0x811C9DC5;

} // namespace

TEST(CharacterPropertiesTest, FlagsOfSampleCharacters)
{
    struct Case {
        char32_t c;
        std::uint32_t properties;
    };
    const std::vector<Case> cases = {
        // Controls, the first and the last of both ranges; some are white space as well.
        {0x0000, Control},
        {0x0009, Control | WhiteSpace},
        {0x000D, Control | WhiteSpace},
        {0x000E, Control},
        {0x001F, Control},
        {0x007F, Control},
        {0x0085, Control | WhiteSpace},
        {0x009F, Control},
        // ASCII.
        {U' ', WhiteSpace},
        {U'!', Punctuation},
        {U'_', Punctuation}, // Pc
        {U'+', Symbol | Mathematical},
        {U'^', Symbol | Mathematical}, // Sk, and Math by Other_Math
        {U'`', Symbol},
        {U'0', DecimalDigit | HexDigit},
        {U'9', DecimalDigit | HexDigit},
        {U'A', Alphabetic | Uppercase | HexDigit},
        {U'F', Alphabetic | Uppercase | HexDigit},
        {U'G', Alphabetic | Uppercase},
        {U'Z', Alphabetic | Uppercase},
        {U'a', Alphabetic | Lowercase | HexDigit},
        {U'z', Alphabetic | Lowercase},
        // Latin-1 and beyond.
        {0x00A0, WhiteSpace},
        {0x00AA, Alphabetic | Lowercase}, // Ll in 5.2; Lo in later versions
        {0x00B5, Alphabetic | Lowercase},
        {0x00D7, Symbol | Mathematical},
        {0x02B0, Alphabetic | Lowercase}, // Lm, lower case by Other_Lowercase
        {0x0345, Alphabetic | Lowercase}, // Mn, alphabetic and lower case by the Other_ properties
        {0x0660, DecimalDigit},
        {0x1680, WhiteSpace},
        {0x180E, WhiteSpace}, // Mongolian vowel separator: Zs in 5.2, Cf and not white space later
        {0x200B, 0},          // zero width space is no white space
        {0x2028, WhiteSpace},
        {0x2029, WhiteSpace},
        {0x20AC, Symbol},
        {0x2160, Alphabetic | Uppercase}, // Nl, upper case by Other_Uppercase
        {0x2212, Symbol | Mathematical},
        {0x24B6, Symbol | Alphabetic | Uppercase}, // So, circled capital A
        {0x2E31, Punctuation},
        {0x3000, WhiteSpace},
        {0x3007, Alphabetic}, // Nl ideographic zero
        {0xA78E, 0},          // assigned only in 6.0
        {0xD800, 0},
        {0xE000, 0},
        {0xFF10, DecimalDigit | HexDigit},
        {0xFF21, Alphabetic | Uppercase | HexDigit},
        {0xFF41, Alphabetic | Lowercase | HexDigit},
        // CJK ideographs: the first and last of the 5.2 blocks and the first code point after each.
        {0x3400, Alphabetic},
        {0x4DB5, Alphabetic},
        {0x4DB6, 0},
        {0x4E00, Alphabetic},
        {0x9FCB, Alphabetic},
        {0x9FCC, 0}, // added in 6.1
        {0x20000, Alphabetic},
        {0x2A6D6, Alphabetic},
        {0x2A6D7, 0},
        {0x2A700, Alphabetic},
        {0x2B734, Alphabetic},
        {0x2B740, 0}, // extension D came with 6.0
        // Deseret letters, capital and small, and the Shavian letters that follow without case.
        {0x10400, Alphabetic | Uppercase},
        {0x10427, Alphabetic | Uppercase},
        {0x10428, Alphabetic | Lowercase},
        {0x1044F, Alphabetic | Lowercase},
        {0x10450, Alphabetic},
        {0x1D7CE, DecimalDigit | Mathematical},
        {0x1F300, 0}, // the emoji came later
        {0x1F600, 0},
        // The last entry of the table and the first code point past it.
        {195101, Alphabetic},
        {195102, 0},
        {0x10FFFF, 0},
        {0xFFFFFFFF, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "U+" << std::hex << static_cast<unsigned>(c.c));
        EXPECT_EQ(characterProperties(c.c), c.properties);
        EXPECT_EQ(isWhiteSpace(c.c), (c.properties & WhiteSpace) != 0);
        EXPECT_EQ(isAlphabetic(c.c), (c.properties & Alphabetic) != 0);
    }
}

TEST(CharacterPropertiesTest, TableAgreesWithTheUnicodeData)
{
    std::vector<std::uint32_t> counts(std::size(CharacterTableDigest::flags), 0);
    std::vector<std::uint32_t> hashes(std::size(CharacterTableDigest::flags), fnvOffset);
    std::uint32_t tableHash = fnvOffset;
    for (char32_t c = 0; c < characterTableSize; ++c) {
        const std::uint32_t properties = characterProperties(c);
        fnv1a(tableHash, properties, 2);
        for (std::size_t i = 0; i < std::size(CharacterTableDigest::flags); ++i) {
            if (properties & CharacterTableDigest::flags[i].flag) {
                ++counts[i];
                fnv1a(hashes[i], c, 4);
            }
        }
    }
    for (std::size_t i = 0; i < std::size(CharacterTableDigest::flags); ++i) {
        const auto& digest = CharacterTableDigest::flags[i];
        SCOPED_TRACE(testing::Message() << "flag 0x" << std::hex << digest.flag);
        EXPECT_EQ(counts[i], digest.count);
        EXPECT_EQ(hashes[i], digest.hash);
    }
    EXPECT_EQ(tableHash, CharacterTableDigest::tableHash);
}

TEST(CharacterPropertiesTest, DigestCoversEveryFlag)
{
    std::uint32_t all = 0;
    for (const auto& digest : CharacterTableDigest::flags) {
        all |= digest.flag;
    }
    EXPECT_EQ(all, std::uint32_t{Control | Punctuation | Symbol | DecimalDigit | WhiteSpace | HexDigit | Mathematical |
                                 Alphabetic | Lowercase | Uppercase});
}

TEST(CharacterPropertiesTest, NoPropertiesAtOrAboveTheTable)
{
    for (char32_t c = characterTableSize; c < 0x110000; ++c) {
        ASSERT_EQ(characterProperties(c), 0u) << static_cast<unsigned>(c);
    }
}
