#include "text/CharacterProperties.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace Lang::Platform {

namespace {

// The property table as runs of equal properties, generated from the Unicode 5.2 data by
// tools/unicode/generate.js. A few thousand runs stand for 195102 entries.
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

// Properties of the character at c found by a binary search over the runs; the tables below are built
// from it.
constexpr std::uint16_t searchRuns(char32_t c)
{
    const auto next = std::upper_bound(std::begin(runs), std::end(runs), c,
                                       [](char32_t key, const CharacterRun& run) { return key < run.first; });
    return std::prev(next)->properties;
}

// Every other code point below the table's bound is looked up in two steps: its block of 128 code points
// names one of the distinct blocks, which holds its properties. 154 distinct blocks of the 1,525 make
// about 40 KB. It is built on first use, as a compile-time build of 195,102 entries exceeds what compilers
// evaluate by default.
class BlockTable {
public:
    static constexpr char32_t blockSize = 128;

    BlockTable()
    {
        std::array<std::uint16_t, blockSize> block{};
        const CharacterRun* run = std::begin(runs);
        for (char32_t start = 0; start < characterTableSize; start += blockSize) {
            for (char32_t offset = 0; offset < blockSize; ++offset) {
                const char32_t c = start + offset;
                while (run + 1 != std::end(runs) && run[1].first <= c)
                    ++run;
                block[offset] = c < characterTableSize ? run->properties : 0;
            }
            index_[start / blockSize] = static_cast<std::uint16_t>(distinctIndex(block));
        }
    }

    std::uint16_t properties(char32_t c) const
    {
        return blocks_[index_[c / blockSize]][c % blockSize];
    }

private:
    std::size_t distinctIndex(const std::array<std::uint16_t, blockSize>& block)
    {
        const auto found = std::find(blocks_.begin(), blocks_.end(), block);
        if (found != blocks_.end())
            return static_cast<std::size_t>(found - blocks_.begin());
        blocks_.push_back(block);
        return blocks_.size() - 1;
    }

    std::array<std::uint16_t, (characterTableSize + blockSize - 1) / blockSize> index_{};
    std::vector<std::array<std::uint16_t, blockSize>> blocks_;
};

const BlockTable& blockTable()
{
    static const BlockTable table;
    return table;
}

constexpr std::array<std::uint16_t, 256> makeLatin1()
{
    std::array<std::uint16_t, 256> table{};
    for (char32_t c = 0; c < table.size(); ++c)
        table[c] = searchRuns(c);
    return table;
}

} // namespace

// Made at compile time from the runs.
constexpr std::array<std::uint16_t, 256> latin1Properties = makeLatin1();

std::uint32_t propertiesBeyondLatin1(char32_t c)
{
    if (c >= characterTableSize)
        return 0;
    return blockTable().properties(c);
}

} // namespace Lang::Platform
