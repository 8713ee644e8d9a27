#pragma once

#include "text/UnitLanes.h"
#include "text/Utf16.h"

#include <array>
#include <cstddef>

namespace System::Private {

// Where the plain part of a name ends: the first unit that is a separator, a refused character or a
// surrogate (which the decoder takes as pairs). Every other unit, a "." included, is written as it is once
// a name has begun. Most of a path's units lie in such runs, so they are tested eight at a time.
template <class TraitsT>
class NameRun {
public:
    static const char16_t* end(const char16_t* pos, const char16_t* end)
    {
        using namespace Lang::Platform::UnitLanes;
        while (static_cast<std::size_t>(end - pos) >= count) {
            const std::size_t lane = first(stops(load(pos)));
            if (lane != count)
                return pos + lane;
            pos += count;
        }
        while (pos != end && isPlain(*pos))
            ++pos;
        return pos;
    }

    // Copies the run that starts at pos to `to` and returns where it ends. Whole chunks are stored, so
    // `to` must have room for eight units more than the run wherever eight units of the text are left
    // after the place being copied: a writer that never gets ahead of its reader has.
    static const char16_t* copy(const char16_t* pos, const char16_t* end, char16_t* to)
    {
        using namespace Lang::Platform::UnitLanes;
        while (static_cast<std::size_t>(end - pos) >= count) {
            const Units units = load(pos);
            store(to, units);
            const std::size_t lane = first(stops(units));
            if (lane != count)
                return pos + lane;
            pos += count;
            to += count;
        }
        while (pos != end && isPlain(*pos))
            *to++ = *pos++;
        return pos;
    }

    static constexpr bool isPlain(char16_t unit)
    {
        return unit < 0x80 ? !TraitsT::isSeparator(unit) && !TraitsT::isRefused(unit)
                           : !Lang::Platform::Utf16::isSurrogate(unit);
    }

private:
    using Units = Lang::Platform::UnitLanes::Units;
    using Mask = Lang::Platform::UnitLanes::Mask;

    static Mask stops(Units units)
    {
        using namespace Lang::Platform::UnitLanes;
        Mask stop = inRange(units, 0xD800, 0xDFFF);
        for (char16_t unit : stopUnits)
            stop |= equal(units, unit);
        return stop;
    }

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
