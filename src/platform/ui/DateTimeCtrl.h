#pragma once

#include "platform/ui/DialogControl.h"
#include "platform/ui/SystemTime.h"

namespace ui {

// GetTime's answers.
inline constexpr DWORD GDT_VALID = 0;
inline constexpr DWORD GDT_NONE = 1;

// A date and time picker. It holds a whole date and time; DTS_TIMEFORMAT shows (and lets a person pick)
// the time of day, the other formats the date. With DTS_SHOWNONE it has a check box that can leave it
// without a value. It starts at the moment it is made, as on the PC.
class DateTimeCtrl : public DialogControl {
public:
    DateTimeCtrl(Dialog& dialog, const ControlTemplate& entry);

    bool showsTime() const noexcept { return (style() & DTS_TIMEFORMAT) == DTS_TIMEFORMAT; }

    // FALSE for a moment that does not exist.
    BOOL SetTime(const SYSTEMTIME& time);
    // Clears the check box; FALSE without DTS_SHOWNONE.
    BOOL SetNone();
    // GDT_VALID with the value, or GDT_NONE.
    DWORD GetTime(SYSTEMTIME& time) const;

    // What a person does who picks `time` (and ticks the check box). FALSE, with nothing done, when the
    // picker cannot be reached or the moment does not exist.
    BOOL pick(const SYSTEMTIME& time);

protected:
    std::u16string describeValue() const override;

private:
    std::u16string shown() const;

    SYSTEMTIME time_;
    bool none_ = false;
};

} // namespace ui
