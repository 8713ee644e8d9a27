#pragma once

#include "operations/PhoneTime.h"
#include "platform/ui/SystemTime.h"

#include <cstdint>
#include <optional>

namespace ui {
class Dialog;
}

namespace operations {

// The phone time of a date and time the person chose in a dialog's pickers. A moment the phone cannot
// hold is refused where the person can correct it: a box names the range the phone holds, and the focus
// goes to the dialog's `datePicker`.
std::optional<std::uint32_t> checkedPhoneTime(
    ui::Dialog& dialog, int datePicker, const ui::SYSTEMTIME& local, const PcClock& clock);

} // namespace operations
