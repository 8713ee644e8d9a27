#pragma once

#include "operations/PhoneTime.h"

namespace operations {

class OperationServices;

// "Properties": for each selected list row that is not a directory, in list order, a property sheet with
// the entry's File Info, Attributes and Time pages. OK sends changed attributes or a changed change date
// to the phone in one call, and only once the phone has taken them does the entry's record change. True
// once every selected entry was handled, whatever each sheet came to. The clock gives "now" for the Time
// page.
bool Properties(OperationServices& control, const PcClock& clock = systemClock());

} // namespace operations
