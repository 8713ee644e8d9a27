#pragma once

#include "text/Utf16.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Lang::Platform {

// The first surrogate in [pos, end), or end. Tests eight units at a time with the compilers' vector types
// (GCC and Clang lower them to the machine's vector instructions, or to plain code where it has none),
// as most texts hold no surrogate at all.
inline const char16_t* firstSurrogate(const char16_t* pos, const char16_t* end)
{
    constexpr std::size_t lanes = 8;
    using Units = std::uint16_t __attribute__((vector_size(2 * lanes)));
    while (static_cast<std::size_t>(end - pos) >= lanes) {
        Units units;
        std::memcpy(&units, pos, sizeof units);
        const Units surrogate = (units - Units{} - 0xD800) < 0x800;
        std::uint64_t halves[2];
        std::memcpy(halves, &surrogate, sizeof halves);
        if ((halves[0] | halves[1]) != 0) {
            const int bit = halves[0] != 0 ? std::countr_zero(halves[0]) : 64 + std::countr_zero(halves[1]);
            return pos + bit / 16;
        }
        pos += lanes;
    }
    while (pos != end && !Utf16::isSurrogate(*pos))
        ++pos;
    return pos;
}

// Whether every surrogate in [pos, end) is half of a pair.
inline bool isWellFormedUtf16(const char16_t* pos, const char16_t* end)
{
    for (pos = firstSurrogate(pos, end); pos != end; pos = firstSurrogate(pos + 2, end)) {
        if (Utf16::storageUsed(pos, end) != 2)
            return false;
    }
    return true;
}

} // namespace Lang::Platform
