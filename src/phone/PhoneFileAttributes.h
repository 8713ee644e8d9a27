#pragma once

#include "platform/com/Types.h"

#include <cstdint>

namespace phone {

// Attribute masks the phone knows.
inline constexpr std::uint16_t kUnrestricted = 0xFF;
inline constexpr std::uint16_t kPermanent = 0x7F;
inline constexpr std::uint16_t kReadOnly = 0xBF;
inline constexpr std::uint16_t kSystemPermanent = 0x37;
inline constexpr std::uint16_t kRemoteLink = 0x1F;

// The attribute triple of a phone file. It travels as one 32-bit word: the mask in bits 0-15, the
// buffering option (0 prohibit, 1 allow) in bits 16-23, the clean-up option (0 close, 1 discard,
// 2 truncate, 3 revert) in bits 24-31.
struct PhoneFileAttributes {
    std::uint16_t mask = kUnrestricted;
    std::uint8_t buffering = 1;
    std::uint8_t cleanUp = 0;

    static constexpr PhoneFileAttributes fromWord(com::ULONG word)
    {
        return {static_cast<std::uint16_t>(word & 0xFFFF), static_cast<std::uint8_t>((word >> 16) & 0xFF),
            static_cast<std::uint8_t>((word >> 24) & 0xFF)};
    }

    constexpr com::ULONG word() const
    {
        return static_cast<com::ULONG>(mask) | (static_cast<com::ULONG>(buffering) << 16) |
            (static_cast<com::ULONG>(cleanUp) << 24);
    }

    bool operator==(const PhoneFileAttributes&) const = default;
};

} // namespace phone
