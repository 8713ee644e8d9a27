#pragma once

#include "phone/IPhoneFileSystem3.h"

namespace phone {

// Wrappers of IPhoneFileSystem3: a failure or a null interface raises _com_error.
com::LONG probe(IPhoneFileSystem3* fileSystem);
com::LONG prepareProbe(IPhoneFileSystem3* fileSystem);

} // namespace phone
