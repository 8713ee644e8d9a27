#pragma once

#include "platform/com/IUnknown.h"

namespace phone {

// Raw diagnostic packets to the phone, queried from the phone object.
struct IPhoneDiagChannel : com::IUnknown {
    static constexpr com::IID iid{0x512AAA04, 0x01F5, 0x440D, {0x8C, 0xD3, 0x7A, 0x5A, 0x2B, 0xCD, 0x8B, 0xC4}};

    [[nodiscard]] virtual com::HRESULT Reserved3() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved4() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved5() = 0;
    // `responseLength` holds the buffer's size on the way in and the answer's length on the way out.
    [[nodiscard]] virtual com::HRESULT SendRequest(com::ULONG requestLength, const com::BYTE* request, com::LONG flags,
                                                   com::LONG reserved, com::ULONG timeoutMs,
                                                   com::ULONG* responseLength, com::BYTE* response) = 0;

protected:
    ~IPhoneDiagChannel() = default;
};

} // namespace phone
