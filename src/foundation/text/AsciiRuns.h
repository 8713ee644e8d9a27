#pragma once

#include <cstddef>

namespace Lang::Platform {

// The conversions copy runs of ASCII in chunks whose units are tested together, which compilers turn into
// vector instructions; the rest goes one character at a time.
inline constexpr std::size_t asciiChunk = 16;

// Copies the units below 0x80 that open [pos, end) as bytes to out; returns the first other unit.
inline const char16_t* narrowAscii(const char16_t* pos, const char16_t* end, char*& out)
{
    while (static_cast<std::size_t>(end - pos) >= asciiChunk) {
        char16_t all = 0;
        for (std::size_t k = 0; k < asciiChunk; ++k)
            all |= pos[k];
        if (all >= 0x80)
            break;
        for (std::size_t k = 0; k < asciiChunk; ++k)
            out[k] = static_cast<char>(pos[k]);
        pos += asciiChunk;
        out += asciiChunk;
    }
    while (pos != end && *pos < 0x80)
        *out++ = static_cast<char>(*pos++);
    return pos;
}

// Copies the bytes below 0x80 that open [pos, end), up to the first `stop` byte, as units to out; returns
// the first other byte. A stop of 0x80 or above stops at nothing but non-ASCII.
inline const char* widenAscii(const char* pos, const char* end, char16_t*& out, char stop)
{
    while (static_cast<std::size_t>(end - pos) >= asciiChunk) {
        unsigned char all = 0;
        bool stopped = false;
        for (std::size_t k = 0; k < asciiChunk; ++k) {
            all |= static_cast<unsigned char>(pos[k]);
            stopped |= pos[k] == stop;
        }
        if (all >= 0x80 || stopped)
            break;
        for (std::size_t k = 0; k < asciiChunk; ++k)
            out[k] = static_cast<unsigned char>(pos[k]);
        pos += asciiChunk;
        out += asciiChunk;
    }
    while (pos != end && static_cast<unsigned char>(*pos) < 0x80 && *pos != stop)
        *out++ = static_cast<unsigned char>(*pos++);
    return pos;
}

} // namespace Lang::Platform
