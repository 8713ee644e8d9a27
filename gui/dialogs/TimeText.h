#pragma once

#include <optional>
#include <string_view>

namespace gui {

struct TimeOfDay {
    int hour = 0;
    int minute = 0;
    int second = 0;

    friend bool operator==(const TimeOfDay&, const TimeOfDay&) = default;
};

// A time of day as a person types it: "H:MM" or "H:MM:SS" on a 24-hour clock (hours of one or two
// digits, minutes and seconds of two). Nothing for anything else, including a time still being typed.
std::optional<TimeOfDay> parseTimeOfDay(std::u16string_view text);

} // namespace gui
