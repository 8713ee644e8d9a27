#pragma once

#include "platform/com/Types.h"

#include <string>

namespace shell {

// Deletes a PC file; FALSE when there is none, it is a folder, or it may not be deleted.
com::BOOL DeleteFileW(const std::u16string& pcPath);

} // namespace shell
