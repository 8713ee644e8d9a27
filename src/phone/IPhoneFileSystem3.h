/*
 * Declares a COM interface purely as a table layout: callers use Probe and PrepareProbe, and the
 * reserved entries between them keep each at the position the server expects. Nothing here is
 * implemented.
 */
#pragma once

#include "platform/com/IUnknown.h"

namespace phone {

// Queried from a file-system object on its own. Probe sits in the same slot as IPhoneFileSystem's;
// the other slots up to 32 are the server's own.
struct IPhoneFileSystem3 : com::IUnknown {
    static constexpr com::IID iid{0x8FB4D39A, 0x36D3, 0x4A20, {0xAE, 0xBA, 0xF1, 0xD2, 0x05, 0xDF, 0x83, 0x00}};

    // The number in each reserved name is its slot, counted from 0: IUnknown's three methods fill
    // 0 to 2, so this is slot 3. Adding, removing or reordering an entry shifts those after it,
    // and a call would then reach a different server function.
    [[nodiscard]] virtual com::HRESULT Reserved3() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved4() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved5() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved6() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved7() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved8() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved9() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved10() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved11() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved12() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved13() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved14() = 0;
    // Fails with 0x80044FC8 when the phone does not support this file system.
    [[nodiscard]] virtual com::HRESULT Probe(com::LONG* result) = 0;
    // Numbering resumes at 16 because Probe fills slot 15.
    [[nodiscard]] virtual com::HRESULT Reserved16() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved17() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved18() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved19() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved20() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved21() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved22() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved23() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved24() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved25() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved26() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved27() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved28() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved29() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved30() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved31() = 0;
    [[nodiscard]] virtual com::HRESULT Reserved32() = 0;
    // Slot 33, right after Reserved32.
    [[nodiscard]] virtual com::HRESULT PrepareProbe(com::LONG* result) = 0;

protected:
    // Protected, so that delete through an interface pointer does not compile; Release ends an
    // object's use. Non-virtual, since a virtual destructor would take up table space.
    ~IPhoneFileSystem3() = default;
};

} // namespace phone
