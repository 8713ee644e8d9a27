#pragma once

#include <cstddef>
#include <limits>
#include <string_view>

namespace Harl::Kiv {

// The rules of paths in the phone's file system: only "/" separates ("\" is an ordinary character), there
// are no volumes, no character is refused and the text is taken as it is.
class PathTraits {
public:
    // The name used in the library's place texts.
    static constexpr std::u16string_view typeName = u"class Harl::Kiv::PathTraits";

    static constexpr char16_t separator = u'/';
    static constexpr bool isSeparator(char32_t c) { return c == U'/'; }

    static constexpr bool hasVolumeRoots = false;

    static constexpr bool isRefused(char32_t) { return false; }
    // Nothing follows the colon: the list of refused characters is empty.
    static constexpr std::u16string_view refusedCharacterMessage = u"paths may not contain any of the following: ";

    // A component may open with at most this many dots ("." and "..").
    static constexpr std::size_t maxOpeningDots = 2;
    // "..a" is an ordinary name on the phone.
    static constexpr std::size_t maxDotsBeforeOtherCharacters = std::numeric_limits<std::size_t>::max();

    static constexpr bool trimsWhiteSpace = false;
};

} // namespace Harl::Kiv
