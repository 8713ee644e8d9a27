#include "platform/ui/KeySort.h"

#include <array>
#include <utility>

namespace ui {
namespace {

constexpr int kDigitBits = 8;
constexpr std::size_t kDigitValues = std::size_t{1} << kDigitBits;
constexpr int kDigits = 64 / kDigitBits;

using Counts = std::array<std::size_t, kDigitValues>;

std::size_t digitOf(std::uint64_t key, int digit)
{
    return static_cast<std::size_t>(key >> (digit * kDigitBits)) & (kDigitValues - 1);
}

} // namespace

void sortByKey(std::vector<KeyedRow>& rows)
{
    const std::size_t n = rows.size();
    if (n < 2)
        return;
    // The bits in which some key differs from the first; a list already in order needs nothing more.
    std::uint64_t differing = 0;
    bool ordered = true;
    for (std::size_t i = 1; i < n; ++i) {
        differing |= rows[i].key ^ rows[0].key;
        ordered = ordered && rows[i - 1].key <= rows[i].key;
    }
    if (ordered)
        return;
    std::array<bool, kDigits> varies{};
    for (int digit = 0; digit < kDigits; ++digit)
        varies[static_cast<std::size_t>(digit)] = digitOf(differing, digit) != 0;
    // Every varying digit's counts in one reading of the keys.
    std::array<Counts, kDigits> counts{};
    for (const KeyedRow& keyed : rows) {
        for (int digit = 0; digit < kDigits; ++digit) {
            if (varies[static_cast<std::size_t>(digit)])
                ++counts[static_cast<std::size_t>(digit)][digitOf(keyed.key, digit)];
        }
    }
    std::vector<KeyedRow> other(n);
    for (int digit = 0; digit < kDigits; ++digit) {
        if (!varies[static_cast<std::size_t>(digit)])
            continue;
        // Each digit value's first place in the output; rows are placed in their present order, so each
        // pass keeps the order of the passes before it among equal digits.
        Counts& places = counts[static_cast<std::size_t>(digit)];
        std::size_t place = 0;
        for (std::size_t& count : places)
            place += std::exchange(count, place);
        for (const KeyedRow& keyed : rows)
            other[places[digitOf(keyed.key, digit)]++] = keyed;
        rows.swap(other);
    }
}

} // namespace ui
