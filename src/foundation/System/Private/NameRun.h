#pragma once

#include "text/Utf16.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace System::Private {

// Where the plain part of a name ends: the first unit that is a separator, a refused character or a
// surrogate (which the decoder takes as pairs). Every other unit, a "." included, is written as it is once
// a name has begun. Most of a path's units lie in such runs, so they are tested eight at a time, with the
// compilers' vector types (GCC and Clang lower them to the machine's vector instructions, or to plain
// code where it has none).
template <class TraitsT>
class NameRun {
public:
    static const char16_t* end(const char16_t* pos, const char16_t* end)
    {
        while (static_cast<std::size_t>(end - pos) >= lanes) {
            Units units;
            std::memcpy(&units, pos, sizeof units);
            Units stop = (units - Units{} - 0xD800) < 0x800;
            for (char16_t unit : stopUnits)
                stop |= units == unit;
            std::uint64_t halves[2];
            std::memcpy(halves, &stop, sizeof halves);
            if ((halves[0] | halves[1]) == 0) {
                pos += lanes;
                continue;
            }
            const int bit = halves[0] != 0 ? std::countr_zero(halves[0]) : 64 + std::countr_zero(halves[1]);
            return pos + bit / 16;
        }
        while (pos != end && isPlain(*pos))
            ++pos;
        return pos;
    }

    static constexpr bool isPlain(char16_t unit)
    {
        return unit < 0x80 ? !TraitsT::isSeparator(unit) && !TraitsT::isRefused(unit)
                           : !Lang::Platform::Utf16::isSurrogate(unit);
    }

private:
    static constexpr std::size_t lanes = 8;
    using Units = std::uint16_t __attribute__((vector_size(2 * lanes)));

    static constexpr std::size_t stopCount()
    {
        std::size_t count = 0;
        for (char16_t unit = 0; unit < 0x80; ++unit)
            count += !isPlain(unit);
        return count;
    }

    static constexpr std::array<char16_t, stopCount()> makeStopUnits()
    {
        std::array<char16_t, stopCount()> stops{};
        std::size_t next = 0;
        for (char16_t unit = 0; unit < 0x80; ++unit) {
            if (!isPlain(unit))
                stops[next++] = unit;
        }
        return stops;
    }

    // The ASCII units that end a run.
    static constexpr std::array<char16_t, stopCount()> stopUnits = makeStopUnits();
};

} // namespace System::Private
