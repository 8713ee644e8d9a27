#include "text/Utf16.h"

#include "text/RangeCheck.h"

#include <stdexcept>

namespace Lang::Platform {

namespace {

constexpr std::string_view unitType = "wchar_t";

constexpr bool isHighSurrogate(char16_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isLowSurrogate(char16_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

char16_t* Utf16::toStorage(char32_t c, char16_t* begin, char16_t* end)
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

std::size_t Utf16::storageUsed(const char16_t* begin, const char16_t* end)
{
    checkRange(begin, end, 1, "Lang::Platform::Utf16::storageUsed", unitType);
    const char16_t unit = *begin;
    if (isLowSurrogate(unit)) {
        return 0;
    }
    if (isHighSurrogate(unit)) {
        return end - begin >= 2 && isLowSurrogate(begin[1]) ? 2 : 0;
    }
    return 1;
}

char32_t Utf16::toChar(const char16_t*& pos, const char16_t* end)
{
    checkRange(pos, end, 1, "Lang::Platform::Utf16::toChar", unitType);
    const char16_t unit = *pos;
    if (isLowSurrogate(unit)) {
        throw std::invalid_argument("Unpaired UTF-16 low-surrogate");
    }
    if (!isHighSurrogate(unit)) {
        ++pos;
        return unit;
    }
    if (pos + 1 == end) {
        throw std::invalid_argument("Incomplete UTF-16 surrogate pair");
    }
    checkRange(pos + 1, end, 1, "Lang::Platform::Utf16::toChar", unitType);
    const char16_t low = pos[1];
    if (!isLowSurrogate(low)) {
        throw std::invalid_argument("Unpaired UTF-16 high-surrogate");
    }
    pos += 2;
    return 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00);
}

std::size_t Utf16::getIndex(const char16_t* begin, const char16_t* end, std::size_t n)
{
    // Even a count of 0 needs a unit in the range.
    checkRange(begin, end, 1, "Lang::Platform::Utf16::getIndex", unitType);
    const char16_t* pos = begin;
    for (std::size_t i = 0; i < n && pos < end; ++i) {
        const std::size_t used = storageUsed(pos, end);
        if (used == 0) {
            break; // an invalid unit ends the count where it stands
        }
        pos += used;
    }
    return static_cast<std::size_t>(pos - begin);
}

} // namespace Lang::Platform
