#pragma once

#include "text/RangeCheck.h"

#include <cstddef>
#include <string_view>

namespace Lang::Platform {

// UTF-16 storage rules. Every operation checks its range first and throws std::range_error
// ("Invalid pointer range passed to ...") when the range is reversed or too short.
// The operations are inline because the path parser and the conversions call them for every character;
// the refusals are out of line.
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

    static constexpr bool isSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }
    static constexpr bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
    static constexpr bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

private:
    // The unit's name in range errors, as the library has always spelt it.
    static constexpr std::string_view unitType = "wchar_t";

    [[noreturn]] static void throwUnpairedLowSurrogate();
    [[noreturn]] static void throwIncompletePair();
    [[noreturn]] static void throwUnpairedHighSurrogate();
};

inline char16_t* Utf16::toStorage(char32_t c, char16_t* begin, char16_t* end)
{
    if (c > 0xFFFF) {
        checkRange(begin, end, 2, "Lang::Platform::Utf16::toStorage", unitType);
        begin[0] = static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        begin[1] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        return begin + 2;
    }
    checkRange(begin, end, 1, "Lang::Platform::Utf16::toStorage", unitType);
    begin[0] = static_cast<char16_t>(c);
    return begin + 1;
}

inline std::size_t Utf16::storageUsed(const char16_t* begin, const char16_t* end)
{
    checkRange(begin, end, 1, "Lang::Platform::Utf16::storageUsed", unitType);
    const char16_t unit = *begin;
    if (!isSurrogate(unit)) [[likely]]
        return 1;
    if (isLowSurrogate(unit))
        return 0;
    return end - begin >= 2 && isLowSurrogate(begin[1]) ? 2 : 0;
}

inline char32_t Utf16::toChar(const char16_t*& pos, const char16_t* end)
{
    checkRange(pos, end, 1, "Lang::Platform::Utf16::toChar", unitType);
    const char16_t unit = *pos;
    if (!isSurrogate(unit)) [[likely]] {
        ++pos;
        return unit;
    }
    if (isLowSurrogate(unit))
        throwUnpairedLowSurrogate();
    if (pos + 1 == end)
        throwIncompletePair();
    checkRange(pos + 1, end, 1, "Lang::Platform::Utf16::toChar", unitType);
    const char16_t low = pos[1];
    if (!isLowSurrogate(low))
        throwUnpairedHighSurrogate();
    pos += 2;
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
}

inline std::size_t Utf16::getIndex(const char16_t* begin, const char16_t* end, std::size_t n)
{
    // Even a count of 0 needs a unit in the range.
    checkRange(begin, end, 1, "Lang::Platform::Utf16::getIndex", unitType);
    const char16_t* pos = begin;
    for (std::size_t i = 0; i < n && pos < end; ++i) {
        const std::size_t used = storageUsed(pos, end);
        if (used == 0)
            break; // an invalid unit ends the count where it stands
        pos += used;
    }
    return static_cast<std::size_t>(pos - begin);
}

} // namespace Lang::Platform
