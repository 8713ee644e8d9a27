#pragma once

#include "platform/com/Guid.h"

#include <optional>
#include <string>
#include <string_view>

namespace com {

// The registry form of a GUID: "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper-case hexadecimal.
std::u16string guidText(const GUID& guid);

// Reads the registry form back (either case); empty for anything else.
std::optional<GUID> guidFromText(std::u16string_view text);

} // namespace com
