#pragma once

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

std::uint32_t characterProperties(char32_t c);
bool isWhiteSpace(char32_t c);
bool isAlphabetic(char32_t c);

} // namespace Lang::Platform
