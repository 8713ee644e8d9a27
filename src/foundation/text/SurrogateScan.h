#pragma once

#include "text/UnitLanes.h"
#include "text/Utf16.h"

#include <cstddef>

namespace Lang::Platform {

// The first surrogate in [pos, end), or end. Tests eight units at a time, as most texts hold no surrogate
// at all.
inline const char16_t* firstSurrogate(const char16_t* pos, const char16_t* end)
{
    using namespace UnitLanes;
    while (static_cast<std::size_t>(end - pos) >= count) {
        const std::size_t lane = first(inRange(load(pos), 0xD800, 0xDFFF));
        if (lane != count)
            return pos + lane;
        pos += count;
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
