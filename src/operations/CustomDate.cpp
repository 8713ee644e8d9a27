/*
 * Converts a local time with phoneTimeOfLocal and handles a refusal inside the dialog, so callers
 * need only test the result.
 */
#include "operations/CustomDate.h"

#include "phone/StringTable.h"
#include "platform/desktop/Desktop.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"

namespace operations {

std::optional<std::uint32_t> checkedPhoneTime(
    ui::Dialog& dialog, int datePicker, const ui::SYSTEMTIME& local, const PcClock& clock)
{
    const std::optional<std::uint32_t> phoneTime = phoneTimeOfLocal(local, clock);
    // Tests for a missing value, not for zero: a phone time of 0 passes.
    if (!phoneTime) {
        dialog.desktop().messageBox(phone::loadString(phone::IDS_DATE_OUT_OF_RANGE),
            phone::loadString(phone::IDS_APP_TITLE), ui::MB_OK | ui::MB_ICONEXCLAMATION);
        dialog.GotoDlgCtrl(datePicker);
    }
    return phoneTime;
}

} // namespace operations
