#pragma once

#include "platform/com/Types.h"

namespace phone {

// Bits of the control's OptionMask property.
namespace options {
inline constexpr com::LONG kBackslashSeparates = 0x001;   // "\" becomes "/" when a path is split
inline constexpr com::LONG kLowerCasePaths = 0x002;       // normalised paths are lower-cased
inline constexpr com::LONG kOfflineBeforeChanges = 0x004; // switch the phone offline before each change
inline constexpr com::LONG kWritesNeedLock = 0x008;       // writes need PhoneLocked
inline constexpr com::LONG kSyncAfterWrites = 0x080;      // reload and drops send a file-system sync
inline constexpr com::LONG kWaitForSync = 0x100;          // and poll until the phone reports it done
// Added to the bits above: a command of many files stops at the first failure that says the phone is gone
// and tells once what was done and what was not, instead of one box per file.
inline constexpr com::LONG kStopWhenPhoneGone = 0x8000;
// Copies keep the files' own modification times: a PC file copied from the phone gets the phone entry's,
// a phone file written from the PC the PC file's.
inline constexpr com::LONG kKeepDates = 0x1000;
// The transfers' wait dialogs (Copy from Phone, Open, Write File to Phone, drops of PC files, the contents
// of dragged-out files) have a Cancel
// button: a copy stops with the PC file as it was, a new phone file goes again, a replaced one is
// finished, and the command stops before the next file.
inline constexpr com::LONG kCancelTransfers = 0x2000;
// The overwrite question's tick holds for the rest of the command only, and it offers "Only if newer".
inline constexpr com::LONG kAnswerForRest = 0x4000;
} // namespace options

} // namespace phone
