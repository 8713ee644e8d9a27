/*
 * Carries modification dates between phone and PC, turning an unknown date into an empty result
 * instead of a false one. Two functions yield a PC moment, one by asking the phone and one from a
 * record already held. The third goes the other way and picks the phone time for a file to be
 * written, with the current time as its fallback.
 */
#include "operations/KeptDates.h"

#include "phone/ControlServices.h"
#include "phone/MessageFormat.h"
#include "phone/OptionMask.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/shell/ModificationTime.h"
#include "views/DirItem.h"

namespace operations {
namespace {

constexpr std::uint32_t kUnknownTime = 0xFFFFFFFF;

} // namespace

bool keepsDates(const phone::ControlServices& control)
{
    return (control.optionMask() & phone::options::kKeepDates) != 0;
}

std::optional<std::int64_t> phoneModificationMoment(phone::ControlServices& control, const std::u16string& phonePath,
                                                    const PcClock& clock)
{
    try {
        // The same times, counted from the same origins, as the list's Modified column shows.
        const com::ComPtr<phone::IPhoneFileSystem2> extended = control.currentExtendedFileSystem();
        // An extended file system's time is already a PC moment, so it is only widened and the
        // clock is not used. Widening from unsigned keeps 0x80000000 as 2147483648 rather than a
        // negative moment.
        if (phone::reportsExtended(extended.get())) {
            const std::uint32_t modified = phone::getExtendedFileInfo(extended.get(), phonePath).modificationTime;
            if (modified == kUnknownTime)
                return std::nullopt;
            return static_cast<std::int64_t>(modified);
        }
        // The plain file information counts in phone time, so this value has to go through the
        // conversion.
        const std::uint32_t phoneTime = phone::getFileInfo(control.currentFileSystem().get(), phonePath).phoneTime;
        // 0 is the phone's "no date".
        if (phoneTime == kUnknownTime || phoneTime == 0)
            return std::nullopt;
        return momentOfPhoneTime(phoneTime, clock);
    } catch (const com::_com_error&) {
        // The copy keeps its own time then, as without kept dates.
        return std::nullopt;
    }
}

std::optional<std::int64_t> recordModifiedMoment(const views::CDirItem& record, const PcClock& clock)
{
    if (record.timeOrigin == views::TimeOrigin::unix && record.timeC != views::kUnknownValue)
        return static_cast<std::int64_t>(record.timeC);
    // Zero means no date only in phone time. With a unix origin, 0 is a real moment, the start of
    // 1970, and is returned as such.
    if (record.timeA == views::kUnknownValue || (record.timeAOrigin == views::TimeOrigin::phone && record.timeA == 0))
        return std::nullopt;
    if (record.timeAOrigin == views::TimeOrigin::unix)
        return static_cast<std::int64_t>(record.timeA);
    return momentOfPhoneTime(record.timeA, clock);
}

// Yields a time in every case: dates not kept, an unreadable PC date and one the phone cannot hold
// all end in the clock's present time.
std::uint32_t phoneTimeForWrite(phone::ControlServices& control, const std::u16string& localPath,
                                const PcClock& clock)
{
    if (!keepsDates(control))
        return phoneTimeNow(clock);
    const std::optional<std::int64_t> modified = shell::modificationTimeOf(localPath);
    if (!modified)
        return phoneTimeNow(clock);
    if (const std::optional<std::uint32_t> phoneTime = phoneTimeOfMoment(*modified, clock))
        return *phoneTime;
    // Only this case is reported, since here a known date is given up.
    control.raiseDebugMessage(
        phone::formatMessage(phone::loadString(phone::IDS_KEPT_DATE_OUT_OF_RANGE), {localPath}));
    return phoneTimeNow(clock);
}

} // namespace operations
