#pragma once

#include <cstddef>

namespace Lang::Platform {

// UTF-16 storage rules. Every operation checks its range first and throws std::range_error
// ("Invalid pointer range passed to ...") when the range is reversed or too short.
struct Utf16 {
    // Writes c as one unit, or as a surrogate pair above U+FFFF; returns the position after it.
    static char16_t* toStorage(char32_t c, char16_t* begin, char16_t* end);

    // Units of the character at begin: 1 or 2, or 0 when no valid character starts there.
    static std::size_t storageUsed(const char16_t* begin, const char16_t* end);

    // Decodes the character at pos and advances pos past it; malformed surrogates throw
    // std::invalid_argument.
    static char32_t toChar(const char16_t*& pos, const char16_t* end);

    // Units occupied by the first n characters, stopping at the end or at the first invalid unit.
    static std::size_t getIndex(const char16_t* begin, const char16_t* end, std::size_t n);
};

} // namespace Lang::Platform
