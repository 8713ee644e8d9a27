#pragma once

#include "platform/win/Types.h"

#include <string>

namespace ui {

using win::WORD;

// A calendar date and time of day, as the date and time pickers hold it.
struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0; // 1 to 12
    WORD wDayOfWeek = 0; // 0 is Sunday; ignored when a value is set
    WORD wDay = 0;
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;

    friend bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};

// Whether the fields name a real moment (years 1601 to 30827, as the pickers accept).
bool isValidSystemTime(const SYSTEMTIME& time);
// The same moment with the day of the week filled in.
SYSTEMTIME withDayOfWeek(SYSTEMTIME time);
// The PC's current local time.
SYSTEMTIME currentLocalTime();

// "2024-01-07" and "12:00:00".
std::u16string formatDate(const SYSTEMTIME& time);
std::u16string formatTime(const SYSTEMTIME& time);

} // namespace ui
