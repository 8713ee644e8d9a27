#pragma once

#include "phone/PhoneFileAttributes.h"

namespace operations {

// The attributes chosen by the index of the checked radio button in each of the three groups: mask
// Unrestricted, Permanent, Read Only, System Permanent, Remote Link; buffering Prohibit, Allow; clean-up
// Close, Discard, Truncate, Revert. An index out of a group's range (-1: none checked) takes the
// group's default.
phone::PhoneFileAttributes attributesFromChoices(int maskChoice, int bufferingChoice, int cleanUpChoice);

} // namespace operations
