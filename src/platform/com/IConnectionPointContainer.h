#pragma once

#include "platform/com/IConnectionPoint.h"

namespace com {

// Enumerating connection points is not offered; the type is named so that the interface keeps its slots.
struct IEnumConnectionPoints;

// An object with outgoing interfaces: it hands out the connection point of each.
struct IConnectionPointContainer : IUnknown {
    static constexpr IID iid{0xB196B284, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

    [[nodiscard]] virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** points) = 0;
    // CONNECT_E_NOCONNECTION when the object has no outgoing interface `events`.
    [[nodiscard]] virtual HRESULT FindConnectionPoint(const IID& events, IConnectionPoint** point) = 0;

protected:
    ~IConnectionPointContainer() = default;
};

} // namespace com
