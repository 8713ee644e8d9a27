#pragma once

#include "platform/com/Guid.h"
#include "platform/com/HResult.h"
#include "platform/com/Registry.h"

#include <string_view>

namespace com {

// The class a ProgID names, from "<ProgID>\CLSID": CO_E_CLASSSTRING when the ProgID is not registered or
// its entry is not a GUID.
[[nodiscard]] HRESULT CLSIDFromProgID(const Registry& registry, std::u16string_view progId, CLSID& clsid);

} // namespace com
