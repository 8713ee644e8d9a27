#pragma once

#include "System/Path.h"

#include <array>
#include <string_view>

namespace fuzz {

// A refusal the path parser may throw, and the place it must name.
struct PathRefusal {
    std::string_view message;
    int line;
    std::u16string_view function;
};

// What the fuzz targets expect of each kind of path, written down from the rules of paths rather than
// taken from the traits classes, so that a traits class that drifts from them is caught too.
template <class Traits>
struct PathRules;

template <>
struct PathRules<System::Win32::PathTraits> {
    static constexpr std::u16string_view typeName = u"class System::Win32::PathTraits";
    static constexpr char16_t separator = u'\\';
    static constexpr bool isSeparator(char16_t unit) { return unit == u'\\' || unit == u'/'; }
    static constexpr bool hasVolumes = true;
    static constexpr bool trims = true;
    // "..a" is refused on the PC.
    static constexpr bool refusesDotsBeforeName = true;
    static constexpr bool isRefused(char16_t unit) { return std::u16string_view(u":*?\"<>|\r\n\b").find(unit) != std::u16string_view::npos; }

    static constexpr std::array<PathRefusal, 6> refusals = {{
        {"Malformed UNC (no share name)", 105, u"findRoot"},
        {"Malformed Volume", 146, u"findRoot"},
        {"... is illegal", 228, u"processPathString"},
        {"..<anything> is illegal", 236, u"processPathString"},
        {"paths may not contain any of the following: :*?\"<>|\\r\\n\\b\\0", 246, u"processPathString"},
        {"NULL directory", 258, u"processPathString"},
    }};
};

template <>
struct PathRules<Harl::Kiv::PathTraits> {
    static constexpr std::u16string_view typeName = u"class Harl::Kiv::PathTraits";
    static constexpr char16_t separator = u'/';
    static constexpr bool isSeparator(char16_t unit) { return unit == u'/'; }
    static constexpr bool hasVolumes = false;
    static constexpr bool trims = false;
    static constexpr bool refusesDotsBeforeName = false;
    static constexpr bool isRefused(char16_t) { return false; }

    // The phone refuses no character and knows no volumes, so neither of those refusals can come.
    static constexpr std::array<PathRefusal, 3> refusals = {{
        {"Malformed UNC (no share name)", 105, u"findRoot"},
        {"... is illegal", 228, u"processPathString"},
        {"NULL directory", 258, u"processPathString"},
    }};
};

// The three refusals of malformed UTF-16.
inline constexpr std::array<std::string_view, 3> utf16Refusals = {
    "Unpaired UTF-16 low-surrogate",
    "Incomplete UTF-16 surrogate pair",
    "Unpaired UTF-16 high-surrogate",
};

} // namespace fuzz
