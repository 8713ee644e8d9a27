#pragma once

#include "platform/com/IUnknown.h"

namespace com {

struct IConnectionPointContainer;
// Enumerating connections is not offered; the type is named so that IConnectionPoint keeps its slots.
struct IEnumConnections;

inline constexpr HRESULT CONNECT_E_NOCONNECTION = static_cast<HRESULT>(0x80040200u);
inline constexpr HRESULT CONNECT_E_ADVISELIMIT = static_cast<HRESULT>(0x80040201u);
inline constexpr HRESULT CONNECT_E_CANNOTCONNECT = static_cast<HRESULT>(0x80040202u);

// One outgoing interface of an object, to which clients attach their sinks.
struct IConnectionPoint : IUnknown {
    static constexpr IID iid{0xB196B286, 0xBAB4, 0x101A, {0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07}};

    [[nodiscard]] virtual HRESULT GetConnectionInterface(IID* events) = 0;
    [[nodiscard]] virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** container) = 0;
    // Attaches `sink`, which must implement the outgoing interface, and answers the cookie that detaches it.
    [[nodiscard]] virtual HRESULT Advise(IUnknown* sink, DWORD* cookie) = 0;
    [[nodiscard]] virtual HRESULT Unadvise(DWORD cookie) = 0;
    [[nodiscard]] virtual HRESULT EnumConnections(IEnumConnections** connections) = 0;

protected:
    ~IConnectionPoint() = default;
};

} // namespace com
