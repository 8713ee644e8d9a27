#pragma once

#include "operations/PhoneTime.h"

#include <cstdint>
#include <optional>
#include <string>

namespace phone {
class ControlServices;
}

namespace views {
class CDirItem;
}

namespace operations {

// Whether the host asked for the files' own dates to travel with them (OptionMask's kKeepDates).
bool keepsDates(const phone::ControlServices& control);

// The modification time of the phone entry at `phonePath` (normalised) as a PC moment, asked of the phone
// now: the extended information's modification time on an extended file system, else the file information's
// phone time. Nothing when the phone cannot tell it or does not know it.
std::optional<std::int64_t> phoneModificationMoment(phone::ControlServices& control, const std::u16string& phonePath,
                                                    const PcClock& clock);

// The modified time of a record as the list shows it, as a PC moment: the phone's modification time where
// it told one, else time A. Nothing when neither is known.
std::optional<std::int64_t> recordModifiedMoment(const views::CDirItem& record, const PcClock& clock);

// The phone time a file written from `localPath` is to carry: the PC file's modification time when dates
// are kept and the phone can hold it, else the copy's time. A date out of the phone's range is told through
// DebugMessage.
std::uint32_t phoneTimeForWrite(phone::ControlServices& control, const std::u16string& localPath,
                                const PcClock& clock);

} // namespace operations
