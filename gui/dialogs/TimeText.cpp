/*
 * Splits a typed time at its colons, turns each part into a number and gives a time only when
 * every part is valid. Nothing is trimmed, so a space or a sign makes the result empty.
 */
#include "gui/dialogs/TimeText.h"

namespace gui {
namespace {

// The value of `digits` (all of them decimal digits, `count` of them or, with `orFewer`, 1 to `count`).
std::optional<int> number(std::u16string_view digits, std::size_t count, bool orFewer)
{
    // The length limit also keeps the sum below from overflowing: two digits reach 99 at most.
    if (digits.empty() || digits.size() > count || (!orFewer && digits.size() != count))
        return std::nullopt;
    int value = 0;
    for (const char16_t digit : digits) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        value = value * 10 + (digit - u'0');
    }
    return value;
}

} // namespace

std::optional<TimeOfDay> parseTimeOfDay(std::u16string_view text)
{
    const std::size_t first = text.find(u':');
    if (first == std::u16string_view::npos)
        return std::nullopt;
    // "9:05" has no second colon and gives 9, 5, 0. In "1:02:03:04" the seconds part is "03:04",
    // too long, so the text is refused.
    const std::size_t second = text.find(u':', first + 1);
    const std::optional<int> hour = number(text.substr(0, first), 2, true);
    const std::optional<int> minute =
        number(text.substr(first + 1, second == std::u16string_view::npos ? std::u16string_view::npos : second - first - 1), 2, false);
    const std::optional<int> seconds =
        second == std::u16string_view::npos ? std::optional<int>(0) : number(text.substr(second + 1), 2, false);
    if (!hour || !minute || !seconds || *hour > 23 || *minute > 59 || *seconds > 59)
        return std::nullopt;
    return TimeOfDay{*hour, *minute, *seconds};
}

} // namespace gui
