#pragma once

#include "platform/com/DispatchErrors.h"
#include "platform/com/IUnknown.h"
#include "platform/com/Variant.h"

namespace com {

// Declared in ITypeInfo.h; named here so that IDispatch keeps its slots.
struct ITypeInfo;

using DISPID = LONG;
using LCID = DWORD;

inline constexpr LCID LOCALE_USER_DEFAULT = 0x0400;

// The identifier every automation call passes as its reserved interface argument.
inline constexpr IID IID_NULL{};

inline constexpr DISPID DISPID_UNKNOWN = -1;
inline constexpr DISPID DISPID_VALUE = 0;
// The named argument that carries the new value of a property put.
inline constexpr DISPID DISPID_PROPERTYPUT = -3;

inline constexpr WORD DISPATCH_METHOD = 0x1;
inline constexpr WORD DISPATCH_PROPERTYGET = 0x2;
inline constexpr WORD DISPATCH_PROPERTYPUT = 0x4;

// The arguments of a call. rgvarg holds them last first; its first cNamedArgs entries are the named ones,
// whose dispids are in rgdispidNamedArgs.
struct DISPPARAMS {
    VARIANTARG* rgvarg = nullptr;
    DISPID* rgdispidNamedArgs = nullptr;
    UINT cArgs = 0;
    UINT cNamedArgs = 0;
};

// What a call that answered DISP_E_EXCEPTION reports. The caller frees the three strings.
struct EXCEPINFO {
    WORD wCode = 0;
    WORD wReserved = 0;
    BSTR bstrSource = nullptr;
    BSTR bstrDescription = nullptr;
    BSTR bstrHelpFile = nullptr;
    DWORD dwHelpContext = 0;
    void* pvReserved = nullptr;
    HRESULT (*pfnDeferredFillIn)(EXCEPINFO*) = nullptr;
    SCODE scode = 0;
};

// Late-bound access to an object's members by dispid.
struct IDispatch : IUnknown {
    static constexpr IID iid{0x00020400, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

    [[nodiscard]] virtual HRESULT GetTypeInfoCount(UINT* count) = 0;
    [[nodiscard]] virtual HRESULT GetTypeInfo(UINT index, LCID locale, ITypeInfo** typeInfo) = 0;
    // names[0] is a member, the others its parameters; ids receives one dispid per name.
    [[nodiscard]] virtual HRESULT GetIDsOfNames(const IID& reserved, const char16_t* const* names, UINT count,
                                                LCID locale, DISPID* ids) = 0;
    [[nodiscard]] virtual HRESULT Invoke(DISPID member, const IID& reserved, LCID locale, WORD flags,
                                         DISPPARAMS* params, VARIANT* result, EXCEPINFO* exception,
                                         UINT* argumentError) = 0;

protected:
    ~IDispatch() = default;
};

inline constexpr IID IID_IDispatch = IDispatch::iid;

} // namespace com
