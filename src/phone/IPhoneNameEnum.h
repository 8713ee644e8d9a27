#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"

namespace phone {

// The names of one directory listing.
struct IPhoneNameEnum : com::IUnknown {
    static constexpr com::IID iid{0xD514039A, 0xB593, 0x42EA, {0x9C, 0x59, 0x1C, 0x74, 0x18, 0x4E, 0xBA, 0xB0}};

    // Asks for one name (count 1): S_OK delivers it, any other success code means the listing is over.
    [[nodiscard]] virtual com::HRESULT Next(com::LONG count, com::BSTR* name, com::LONG* fetched) = 0;

protected:
    ~IPhoneNameEnum() = default;
};

} // namespace phone
