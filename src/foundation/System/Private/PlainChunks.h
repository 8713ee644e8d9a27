#pragma once

#include "text/Utf16.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace System::Private {

// Most paths need no decision at all after their root: no name opens with a dot, no name is empty, no
// character is refused and every surrogate is half of a pair. Their normal form is the text with its
// separators written in the traits' form. This finds the longest stretch of the relative part that is like
// that, eight units at a time and without branches inside a chunk, and writes it in place; the parser goes
// on from where it stops. It works with the compilers' vector types, which GCC and Clang lower to the
// machine's vector instructions, or to plain code where it has none.
template <class TraitsT>
class PlainChunks {
public:
    // Normalises [start, n) of text from the front; returns where the parser has to go on: a position at
    // which it has read nothing yet, not inside a pair, and with the units before it in normal form.
    // Texts too short to fill a chunk after their first unit are left to the parser.
    static std::size_t normalise(char16_t* text, std::size_t start, std::size_t size)
    {
        if (size - start <= lanes || !opensPlainName(text[start]) || Utf16::isHighSurrogate(text[size - 1]))
            return start;
        std::size_t at = start + 1;
        // Each chunk is checked against the units before it, taken from the chunk before rather than read
        // again from the text, which may just have been written.
        Units before = load(text + start - lanes + 1);
        for (; at + lanes <= size; at += lanes) {
            const Units units = load(text + at);
            if (!normaliseChunk(text + at, units, unitsBefore(before, units)))
                return resumption(text, at);
            before = units;
        }
        // The last chunk overlaps the one before; units already written in normal form pass again.
        if (at != size) {
            const std::size_t last = size - lanes;
            if (!normaliseChunk(text + last, load(text + last), load(text + last - 1)))
                return resumption(text, at);
        }
        return size;
    }

private:
    using Utf16 = Lang::Platform::Utf16;
    static constexpr std::size_t lanes = 8;
    using Units = std::uint16_t __attribute__((vector_size(2 * lanes)));
    using Mask = std::int16_t __attribute__((vector_size(2 * lanes)));

    // The first unit of the relative part opens its first name, so it must be no separator, dot, refused
    // character or low half. A high half is checked with the unit after it, in the first chunk.
    static bool opensPlainName(char16_t unit)
    {
        return !TraitsT::isSeparator(unit) && unit != u'.' && !TraitsT::isRefused(unit) &&
               !Utf16::isLowSurrogate(unit);
    }

    // The ASCII units for which `accepted` holds, other than `except`.
    template <class Accepted>
    static constexpr std::size_t countOf(Accepted accepted, char16_t except)
    {
        std::size_t count = 0;
        for (char16_t unit = 0; unit < 0x80; ++unit)
            count += unit != except && accepted(unit);
        return count;
    }

    template <std::size_t count, class Accepted>
    static constexpr std::array<char16_t, count> listOf(Accepted accepted, char16_t except)
    {
        std::array<char16_t, count> units{};
        std::size_t next = 0;
        for (char16_t unit = 0; unit < 0x80; ++unit) {
            if (unit != except && accepted(unit))
                units[next++] = unit;
        }
        return units;
    }

    static constexpr auto isRefused = [](char16_t unit) { return TraitsT::isRefused(unit); };
    static constexpr auto isSeparator = [](char16_t unit) { return TraitsT::isSeparator(unit); };

    // Both traits refuse and separate only ASCII characters, which is all this looks for.
    static constexpr auto refused = listOf<countOf(isRefused, 0xFFFF)>(isRefused, 0xFFFF);
    // The separators besides the one the traits write.
    static constexpr auto otherSeparators =
        listOf<countOf(isSeparator, TraitsT::separator)>(isSeparator, TraitsT::separator);

    static Mask separators(Units units)
    {
        Mask mask = units == Units{} + TraitsT::separator;
        for (char16_t unit : otherSeparators)
            mask |= units == unit;
        return mask;
    }

    static Mask inRange(Units units, char16_t first, char16_t last)
    {
        return (units - first) <= static_cast<char16_t>(last - first);
    }

    static Units load(const char16_t* units)
    {
        Units loaded;
        std::memcpy(&loaded, units, sizeof loaded);
        return loaded;
    }

    // The unit before each of units: the last of the chunk before, then units but its last.
    static Units unitsBefore(Units before, Units units)
    {
        return __builtin_shufflevector(before, units, 7, 8, 9, 10, 11, 12, 13, 14);
    }

    static bool any(Mask mask)
    {
        std::uint64_t halves[2];
        std::memcpy(halves, &mask, sizeof halves);
        return (halves[0] | halves[1]) != 0;
    }

    // Checks a chunk against the units before it and writes its separators in the traits' form; false,
    // writing nothing, when the chunk needs a decision.
    static bool normaliseChunk(char16_t* at, Units units, Units before)
    {
        const Mask separator = separators(units);
        const Mask separatorBefore = separators(before);
        const Mask highBefore = inRange(before, 0xD800, 0xDBFF);
        const Mask low = inRange(units, 0xDC00, 0xDFFF);
        Mask trouble = (separator & separatorBefore) | ((units == Units{} + u'.') & separatorBefore) |
                       (low ^ highBefore);
        for (char16_t unit : refused)
            trouble |= units == unit;
        if (any(trouble))
            return false;
        if constexpr (!otherSeparators.empty()) {
            const Mask rewritten = separator & ~(units == Units{} + TraitsT::separator);
            if (any(rewritten)) {
                const Units written = (units & ~Units(rewritten)) | ((Units{} + TraitsT::separator) & Units(rewritten));
                std::memcpy(at, &written, sizeof written);
            }
        }
        return true;
    }

    // The chunk at `at` was not written; the parser goes on there, or one unit before when a pair
    // straddles the chunk's start.
    static std::size_t resumption(const char16_t* text, std::size_t at)
    {
        return Utf16::isHighSurrogate(text[at - 1]) ? at - 1 : at;
    }
};

} // namespace System::Private
