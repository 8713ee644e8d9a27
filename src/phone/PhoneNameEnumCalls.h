#pragma once

#include "phone/IPhoneNameEnum.h"

namespace phone {

// Asks for the next name: true with the name when one was delivered (S_OK), false when the listing is
// over. A failure or a null enumerator raises _com_error.
bool next(IPhoneNameEnum* names, com::Bstr& name);

} // namespace phone
