#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace System::Private {

// The root of a path text: its kind (System::RootKind) and its length in UTF-16 units.
struct PathRoot {
    std::int32_t kind;
    std::uint32_t length;
};

// Brings path texts into the normal form of TraitsT, in place. Refusals throw
// System::BasicPath<TraitsT>::Exception; malformed UTF-16 throws the errors of Lang::Platform::Utf16.
// Defined for System::Win32::PathTraits and Harl::Kiv::PathTraits.
template <class TraitsT>
class PathStringParser {
public:
    // Finds the root and writes its separators in the traits' form; a volume or network root that ends
    // with the text gains a separator.
    static PathRoot findRoot(std::u16string& text);

    // Finds the root, then resolves "." and ".." components and rewrites separators in one pass, and
    // drops a separator that ends the text after the root.
    static PathRoot processPathString(std::u16string& text);
};

} // namespace System::Private
