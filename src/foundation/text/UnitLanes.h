#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace Lang::Platform::UnitLanes {

// Eight UTF-16 units side by side, in the compilers' vector types: GCC and Clang lower them to the
// machine's vector instructions, or to plain code where it has none. Comparisons give a mask, all ones in
// the lanes where they hold.
inline constexpr std::size_t count = 8;
using Units = std::uint16_t __attribute__((vector_size(2 * count)));
using Mask = std::int16_t __attribute__((vector_size(2 * count)));

inline Units load(const char16_t* units)
{
    Units loaded;
    std::memcpy(&loaded, units, sizeof loaded);
    return loaded;
}

inline void store(char16_t* at, Units units)
{
    std::memcpy(at, &units, sizeof units);
}

inline Units splat(char16_t unit)
{
    return Units{} + static_cast<std::uint16_t>(unit);
}

inline Mask equal(Units units, char16_t unit)
{
    return units == splat(unit);
}

inline Mask inRange(Units units, char16_t first, char16_t last)
{
    return (units - splat(first)) <= splat(static_cast<char16_t>(last - first));
}

inline bool any(Mask mask)
{
    std::uint64_t halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    return (halves[0] | halves[1]) != 0;
}

// The first lane of a mask that holds, or count when none does.
inline std::size_t first(Mask mask)
{
    std::uint64_t halves[2];
    std::memcpy(halves, &mask, sizeof halves);
    if (halves[0] != 0)
        return static_cast<std::size_t>(std::countr_zero(halves[0])) / 16;
    if (halves[1] != 0)
        return 4 + static_cast<std::size_t>(std::countr_zero(halves[1])) / 16;
    return count;
}

// Units where the mask holds become `unit`; the others stay.
inline Units replaced(Units units, Mask where, char16_t unit)
{
    const Units lanes = std::bit_cast<Units>(where);
    return (units & ~lanes) | (splat(unit) & lanes);
}

} // namespace Lang::Platform::UnitLanes
