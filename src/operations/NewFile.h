#pragma once

#include "operations/PhoneTime.h"

namespace operations {

class OperationServices;

// "Write File to Phone": asks for a PC file, a phone path, the attributes and the date, writes the file to
// the current file system, shows it in the views and sets its date unless the phone's own was chosen.
// True when the file was written or the person cancelled; false when writing is not allowed or any step
// after the dialog failed (the person has been told), or the person pressed the wait dialog's Cancel
// (OptionMask bit 0x2000; told as DebugMessage, and the phone has no part of a new file). The clock gives "now" for the date choices.
bool NewFile(OperationServices& control, const PcClock& clock = systemClock());

} // namespace operations
