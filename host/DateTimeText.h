#pragma once

#include "host/Answer.h"
#include "platform/ui/SystemTime.h"

#include <optional>
#include <string_view>

namespace host {

// A moment for a date and time picker as a script or a person writes it: "2024-05-01", "13:45" or
// "13:45:30", or a date and a time separated by blanks. Which half was given tells the pick. Nothing for
// a text that names no moment.
struct PickedTime {
    ui::SYSTEMTIME time;
    AnswerStep::Pick pick = AnswerStep::Pick::whole;
};
std::optional<PickedTime> parseDateTime(std::string_view text);

} // namespace host
