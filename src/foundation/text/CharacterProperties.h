#pragma once

#include <array>
#include <cstdint>

namespace Lang::Platform {

// Flags of the Unicode 5.2 property table.
enum CharacterProperty : std::uint32_t {
    Control = 0x001,     // general category Cc
    Punctuation = 0x002, // Pc, Pd, Ps, Pe, Pi, Pf, Po
    Symbol = 0x004,      // Sm, Sc, Sk, So
    DecimalDigit = 0x008,// Nd
    WhiteSpace = 0x010,  // White_Space
    HexDigit = 0x020,    // Hex_Digit
    Mathematical = 0x040,// Math
    Alphabetic = 0x080,  // Alphabetic
    Lowercase = 0x100,   // Lowercase
    Uppercase = 0x200,   // Uppercase
};

// The table covers the code points below this bound; those at or above it have no properties.
inline constexpr char32_t characterTableSize = 195102;

// The entries of Latin-1, which paths and names are mostly made of; characterProperties answers for them
// inline.
extern const std::array<std::uint16_t, 256> latin1Properties;

// Every other code point.
std::uint32_t propertiesBeyondLatin1(char32_t c);

inline std::uint32_t characterProperties(char32_t c)
{
    return c < 256 ? latin1Properties[c] : propertiesBeyondLatin1(c);
}

inline bool isWhiteSpace(char32_t c)
{
    return (characterProperties(c) & WhiteSpace) != 0;
}

inline bool isAlphabetic(char32_t c)
{
    return (characterProperties(c) & Alphabetic) != 0;
}

} // namespace Lang::Platform
