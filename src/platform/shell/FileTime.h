#pragma once

#include "platform/com/Types.h"
#include "platform/ui/SystemTime.h"

namespace shell {

using com::BOOL;
using com::FILETIME;

// Conversions between calendar times and file times (100-ns intervals since 1601-01-01). "Local" is the
// host's time zone (TZ), with the daylight saving rules of the moment converted. Each returns 0 when the
// input is out of range (a calendar time that isValidSystemTime refuses, a file time at or past 2^63).
BOOL SystemTimeToFileTime(const ui::SYSTEMTIME* time, FILETIME* fileTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, ui::SYSTEMTIME* time);
BOOL LocalFileTimeToFileTime(const FILETIME* local, FILETIME* universal);
BOOL FileTimeToLocalFileTime(const FILETIME* universal, FILETIME* local);

} // namespace shell
