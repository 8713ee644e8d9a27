/*
 * Swaps each character above 0xFFFF for a single unit and records the pair, so that text derived
 * from the swapped input can be turned back. Every occurrence takes the next unused unit, even
 * when a character repeats, so a unit maps back to one original. Where no faithful swap is
 * possible, there is no result at all.
 */
#include "StandIns.h"

#include "Utf16Text.h"

#include "text/CharacterProperties.h"

namespace fuzz {
namespace {

// Letters of the CJK block for letters, private-use characters (no properties) for the rest.
constexpr char16_t firstLetter = 0x4E00;
constexpr char16_t lastLetter = 0x9FCB;
constexpr char16_t firstOther = 0xE000;
constexpr char16_t lastOther = 0xF8FF;

bool isStandIn(char16_t unit)
{
    return (unit >= firstLetter && unit <= lastLetter) || (unit >= firstOther && unit <= lastOther);
}

} // namespace

std::optional<StandIns> StandIns::replace(const std::vector<std::u16string>& texts)
{
    StandIns result;
    char16_t nextLetter = firstLetter;
    char16_t nextOther = firstOther;
    for (const std::u16string& text : texts) {
        if (!isWellFormedUtf16(text))
            return std::nullopt;
        std::u16string& replaced = result.texts_.emplace_back();
        for (const char32_t c : codePoints(text)) {
            if (c <= 0xFFFF) {
                if (isStandIn(static_cast<char16_t>(c)))
                    return std::nullopt;
                replaced += static_cast<char16_t>(c);
                continue;
            }
            const bool letter = Lang::Platform::isAlphabetic(c);
            char16_t& next = letter ? nextLetter : nextOther;
            // An exhausted range leaves the counter one past its last unit (0x9FCC or 0xF900),
            // which still fits char16_t and so cannot wrap.
            if (next > (letter ? lastLetter : lastOther))
                return std::nullopt;
            const char16_t standIn = next++;
            // The stand-in must be as much a letter, and as little white space, as the original.
            if (Lang::Platform::isAlphabetic(standIn) != letter ||
                Lang::Platform::isWhiteSpace(standIn) != Lang::Platform::isWhiteSpace(c))
                return std::nullopt;
            result.originals_.emplace(standIn, c);
            replaced += standIn;
        }
    }
    if (result.originals_.empty())
        return std::nullopt;
    return result;
}

std::u16string StandIns::restored(const std::u16string& text) const
{
    std::u16string result;
    for (const char16_t unit : text) {
        const auto original = originals_.find(unit);
        appendCodePoint(result, original == originals_.end() ? unit : original->second);
    }
    return result;
}

} // namespace fuzz
