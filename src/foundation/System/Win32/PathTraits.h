#pragma once

#include <cstddef>
#include <string_view>

namespace System::Win32 {

// The rules of paths on the PC: "\" and "/" both separate (written as "\"), a letter and a colon make a
// volume root, a few characters are refused after the root, and white space around a path is dropped.
class PathTraits {
public:
    // The name used in the library's place texts.
    static constexpr std::u16string_view typeName = u"class System::Win32::PathTraits";

    static constexpr char16_t separator = u'\\';
    static constexpr bool isSeparator(char32_t c) { return c == U'\\' || c == U'/'; }

    static constexpr bool hasVolumeRoots = true;

    // The NUL character is not refused, although the message lists "\0".
    static constexpr bool isRefused(char32_t c)
    {
        switch (c) {
        case U':': case U'*': case U'?': case U'"': case U'<': case U'>': case U'|':
        case U'\r': case U'\n': case U'\b':
            return true;
        default:
            return false;
        }
    }

    // The escapes at the end are printed as text, backslash and letter.
    static constexpr std::u16string_view refusedCharacterMessage =
        u"paths may not contain any of the following: :*?\"<>|\\r\\n\\b\\0";

    // A component may open with at most this many dots ("." and "..").
    static constexpr std::size_t maxOpeningDots = 2;
    // A component opening with more dots than this must end there: "..a" is refused, ".a" is a name.
    static constexpr std::size_t maxDotsBeforeOtherCharacters = 1;

    static constexpr bool trimsWhiteSpace = true;
};

} // namespace System::Win32
