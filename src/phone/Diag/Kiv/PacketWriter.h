#pragma once

#include "System/Path.h"
#include "platform/com/Types.h"
#include "text/Windows1252.h"

#include <cstdint>
#include <string>

namespace Diag::Kiv {

// Little-endian fields at fixed offsets of a request buffer; the caller sized the buffer.
inline void putUint16(com::BYTE* at, std::uint16_t value)
{
    at[0] = static_cast<com::BYTE>(value);
    at[1] = static_cast<com::BYTE>(value >> 8);
}

inline void putUint32(com::BYTE* at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<com::BYTE>(value >> (8 * i));
}

inline std::uint32_t getUint32(const com::BYTE* at)
{
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

// The header every sync request opens with: command code, subsystem, subsystem command, sequence number.
inline constexpr std::uint32_t kHeaderSize = 6;

inline void putHeader(com::BYTE* at, std::uint8_t subsystemId, std::uint16_t subsystemCommand, std::uint16_t sequence)
{
    at[0] = 0x4B;
    at[1] = subsystemId;
    putUint16(at + 2, subsystemCommand);
    putUint16(at + 4, sequence);
}

// The path as the phone reads it: Windows-1252, with "&#x...;" for what the code page lacks. The NUL
// that follows it in a packet is not part of it.
inline std::string pathBytes(const System::BasicPath<Harl::Kiv::PathTraits>& path)
{
    return Lang::Platform::toWindows1252(path.str());
}

} // namespace Diag::Kiv
