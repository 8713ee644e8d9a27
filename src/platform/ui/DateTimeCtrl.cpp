/*
 * Holds a moment and a separate "no value" flag. SetTime and SetNone report a change only when
 * what is held really changes, and pick adds the check that a person can reach the control.
 */
#include "platform/ui/DateTimeCtrl.h"

namespace ui {

DateTimeCtrl::DateTimeCtrl(Dialog& dialog, const ControlTemplate& entry)
    : DialogControl(dialog, entry), time_(currentLocalTime())
{
}

BOOL DateTimeCtrl::SetTime(const SYSTEMTIME& time)
{
    if (!isValidSystemTime(time))
        return win::FALSE;
    // The weekday is worked out anew before comparing, so a wrong one from the caller does not
    // count as a change.
    const SYSTEMTIME value = withDayOfWeek(time);
    if (value == time_ && !none_)
        return win::TRUE;
    time_ = value;
    none_ = false;
    changed(shown());
    return win::TRUE;
}

BOOL DateTimeCtrl::SetNone()
{
    if (!(style() & DTS_SHOWNONE))
        return win::FALSE;
    if (!none_) {
        none_ = true;
        changed(shown());
    }
    return win::TRUE;
}

DWORD DateTimeCtrl::GetTime(SYSTEMTIME& time) const
{
    // The caller's `time` is left untouched.
    if (none_)
        return GDT_NONE;
    time = time_;
    return GDT_VALID;
}

BOOL DateTimeCtrl::pick(const SYSTEMTIME& time)
{
    if (!usable())
        return win::FALSE;
    return SetTime(time);
}

std::u16string DateTimeCtrl::describeValue() const
{
    return u"date-time " + shown();
}

std::u16string DateTimeCtrl::shown() const
{
    if (none_)
        return u"none";
    return showsTime() ? u"time " + formatTime(time_) : u"date " + formatDate(time_);
}

} // namespace ui
