#include "text/CharacterProperties.h"

#include <algorithm>
#include <iterator>

namespace Lang::Platform {

namespace {

// The property table as runs of equal properties, generated from the Unicode 5.2 data by
// tools/unicode/generate.js. A few thousand runs stand for 195102 entries; a lookup is one binary search.
struct CharacterRun {
    char32_t first;
    std::uint16_t properties;
};

constexpr CharacterRun runs[] = {
#include "text/CharacterTable.inc"
};

constexpr bool isWellFormed()
{
    if (runs[0].first != 0) {
        return false;
    }
    for (std::size_t i = 1; i < std::size(runs); ++i) {
        if (runs[i].first <= runs[i - 1].first || runs[i].properties == runs[i - 1].properties) {
            return false;
        }
    }
    return runs[std::size(runs) - 1].first < characterTableSize;
}
static_assert(isWellFormed(), "runs must start at 0, ascend, differ from their neighbours and fit the table");

} // namespace

std::uint32_t characterProperties(char32_t c)
{
    if (c >= characterTableSize) {
        return 0;
    }
    const auto next = std::upper_bound(std::begin(runs), std::end(runs), c,
                                       [](char32_t key, const CharacterRun& run) { return key < run.first; });
    return std::prev(next)->properties;
}

bool isWhiteSpace(char32_t c)
{
    return (characterProperties(c) & WhiteSpace) != 0;
}

bool isAlphabetic(char32_t c)
{
    return (characterProperties(c) & Alphabetic) != 0;
}

} // namespace Lang::Platform
