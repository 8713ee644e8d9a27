#pragma once

#include "text/UnitLanes.h"
#include "text/Utf16.h"

#include <array>
#include <cstddef>

namespace System::Private {

// Most names need no decision at all: they do not open with a dot, are not empty, hold no refused
// character and every surrogate in them is half of a pair. Their normal form is the text with its
// separators written in the traits' form. This finds the longest stretch of such names from where a name
// opens, eight units at a time and without branches inside a chunk, and writes it; the parser goes on from
// where it stops.
template <class TraitsT>
class PlainChunks {
public:
    // Reads text from `from`, where a name opens, up to size and writes its normal form from `to` (which is
    // never after `from`). Returns how many units it read and wrote: the parser goes on at from + that
    // count, where it has read nothing yet, not inside a pair. Stretches too short to fill a chunk after
    // their first unit are left to the parser.
    static std::size_t normalise(char16_t* text, std::size_t from, std::size_t to, std::size_t size)
    {
        using Lang::Platform::UnitLanes::load;
        if (size - from <= lanes || !opensPlainName(text[from]) || Utf16::isHighSurrogate(text[size - 1]))
            return 0;
        text[to] = text[from];
        // Each chunk is checked against the units before it. Those are read from the text again: moving
        // writes nothing there yet, and in place only separators are rewritten, which stay separators.
        std::size_t at = from + 1;
        for (; at + lanes <= size; at += lanes) {
            if (!normaliseChunk(text + to + (at - from), load(text + at), load(text + at - 1), from != to))
                return resumption(text, at) - from;
        }
        // In place, the last chunk may overlap the one before, as units already written in normal form
        // pass again; otherwise the parser takes what is left.
        if (at != size && from == to) {
            const std::size_t last = size - lanes;
            if (normaliseChunk(text + last, load(text + last), load(text + last - 1), false))
                at = size;
        }
        return resumption(text, at) - from;
    }

    // The same from `from` in `text` to `to` in a buffer of its own, with room for size - from units.
    static std::size_t copy(const char16_t* text, std::size_t from, std::size_t size, char16_t* to)
    {
        using Lang::Platform::UnitLanes::load;
        if (size - from <= lanes || !opensPlainName(text[from]) || Utf16::isHighSurrogate(text[size - 1]))
            return 0;
        to[0] = text[from];
        std::size_t at = from + 1;
        for (; at + lanes <= size; at += lanes) {
            if (!normaliseChunk(to + (at - from), load(text + at), load(text + at - 1), true))
                return resumption(text, at) - from;
        }
        // The text is not written to, so the last chunk may overlap the one before: the units it writes
        // again get the values they have.
        if (at != size) {
            const std::size_t last = size - lanes;
            if (normaliseChunk(to + (last - from), load(text + last), load(text + last - 1), true))
                at = size;
        }
        return resumption(text, at) - from;
    }

private:
    using Utf16 = Lang::Platform::Utf16;
    using Units = Lang::Platform::UnitLanes::Units;
    using Mask = Lang::Platform::UnitLanes::Mask;
    static constexpr std::size_t lanes = Lang::Platform::UnitLanes::count;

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
        Mask mask = Lang::Platform::UnitLanes::equal(units, TraitsT::separator);
        for (char16_t unit : otherSeparators)
            mask |= Lang::Platform::UnitLanes::equal(units, unit);
        return mask;
    }

    // Checks a chunk against the units before it and writes it at `at` in normal form: all of it when it
    // moves, else only when a separator needs rewriting. False, writing nothing, when the chunk needs a
    // decision.
    static bool normaliseChunk(char16_t* at, Units units, Units before, bool moves)
    {
        using namespace Lang::Platform::UnitLanes;
        const Mask separator = separators(units);
        const Mask separatorBefore = separators(before);
        Mask trouble = (separator & separatorBefore) | (equal(units, u'.') & separatorBefore) |
                       (inRange(units, 0xDC00, 0xDFFF) ^ inRange(before, 0xD800, 0xDBFF));
        for (char16_t unit : refused)
            trouble |= equal(units, unit);
        if (any(trouble))
            return false;
        Mask rewritten{};
        if constexpr (!otherSeparators.empty())
            rewritten = separator & ~equal(units, TraitsT::separator);
        if (moves || any(rewritten))
            store(at, replaced(units, rewritten, TraitsT::separator));
        return true;
    }

    // The chunk at `at` was not written; the parser goes on there, or one unit before when a pair
    // straddles the chunk's start (the high half was written and is written again).
    static std::size_t resumption(const char16_t* text, std::size_t at)
    {
        return Utf16::isHighSurrogate(text[at - 1]) ? at - 1 : at;
    }
};

} // namespace System::Private
