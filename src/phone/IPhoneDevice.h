#pragma once

#include "platform/com/IUnknown.h"

namespace phone {

// The phone itself, queried from the object the host hands over. Slots 3, 4, 6, 8-14 and 16-21 are
// the server's own and never called.
struct IPhoneDevice : com::IUnknown {
    static constexpr com::IID iid{0xF803C4D5, 0xC4B6, 0x4D4F, {0x99, 0x83, 0x78, 0x23, 0x39, 0xEA, 0x0A, 0x87}};

    [[nodiscard]] virtual com::HRESULT Reserved3() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved4() = 0;
    // Ids 14 and 20: the primary and alternate file systems; 18 and 19: their utilities.
    [[nodiscard]] virtual com::HRESULT GetFileSystemObject(com::LONG id, com::LONG reserved, com::IUnknown** object) = 0;
    [[nodiscard]] virtual com::HRESULT Reserved6() = 0;
    [[nodiscard]] virtual com::HRESULT ReadStartupValueA(com::LONG* value) = 0;
    [[nodiscard]] virtual com::HRESULT Reserved8() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved9() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved10() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved11() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved12() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved13() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved14() = 0;
    // Command 4 switches the phone offline, 5 resets it; the two other arguments are 0.
    [[nodiscard]] virtual com::HRESULT SendPhoneCommand(com::LONG command, com::LONG argument1, com::LONG argument2) = 0;
    [[nodiscard]] virtual com::HRESULT Reserved16() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved17() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved18() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved19() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved20() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved21() = 0;
    [[nodiscard]] virtual com::HRESULT ReadStartupValueB(com::LONG* value) = 0;

protected:
    ~IPhoneDevice() = default;
};

} // namespace phone
