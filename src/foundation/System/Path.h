#pragma once

#include "Harl/Kiv/PathTraits.h"
#include "System/Win32/PathTraits.h"
#include "exceptions/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace System {

// How a path is rooted, as rootKind() reports it.
enum RootKind : std::int32_t {
    noRoot = 0,        // a relative path
    separatorRoot = 1, // a single separator
    volumeRoot = 2,    // a drive letter, its colon and a separator
    networkRoot = 3,   // two separators, server, separator, share, separator
};

// A path text kept in the normal form of TraitsT, with the extent of its root. Making a path from text
// parses it; a malformed text is refused with BasicPath::Exception and no path is made.
// Defined for System::Win32::PathTraits and Harl::Kiv::PathTraits.
template <class TraitsT>
class BasicPath {
public:
    class Exception : public Lang::Exception {
    public:
        using Lang::Exception::Exception;
    };

    BasicPath() = default;
    // Traits that trim drop white space at both ends first; an empty text gives the empty path.
    BasicPath(const std::u16string& text);
    // A NUL-terminated text; a null pointer is taken as the empty text.
    BasicPath(const char16_t* text);

    const std::u16string& str() const { return text_; }
    std::u16string toString() const { return text_; }

    bool isRooted() const { return rootKind_ != noRoot; }
    std::int32_t rootKind() const { return rootKind_; }
    // In UTF-16 units; the text after the root is the relative part.
    std::uint32_t rootLength() const { return rootLength_; }

    // Appends a relative path with exactly one separator between the two and brings the result into normal
    // form; the root stays as it was. A rooted other path is refused with Lang::Exception, leaving this
    // path unchanged.
    BasicPath& operator+=(const BasicPath& other);
    BasicPath operator+(const BasicPath& other) const;

    bool operator==(const BasicPath& other) const = default;

private:
    void make(std::u16string_view text);

    std::u16string text_;
    std::int32_t rootKind_ = noRoot;
    std::uint32_t rootLength_ = 0;
};

extern template class BasicPath<Win32::PathTraits>;
extern template class BasicPath<Harl::Kiv::PathTraits>;

} // namespace System
