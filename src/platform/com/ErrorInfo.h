#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/IUnknown.h"

namespace com {

// A description of a failure that travels beside its HRESULT.
struct IErrorInfo : IUnknown {
    static constexpr IID iid{0x1CF2B120, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

    // The identifier of the interface that defined the error.
    [[nodiscard]] virtual HRESULT GetGUID(GUID* guid) = 0;
    [[nodiscard]] virtual HRESULT GetSource(BSTR* source) = 0;
    [[nodiscard]] virtual HRESULT GetDescription(BSTR* description) = 0;
    [[nodiscard]] virtual HRESULT GetHelpFile(BSTR* helpFile) = 0;
    [[nodiscard]] virtual HRESULT GetHelpContext(DWORD* helpContext) = 0;

protected:
    ~IErrorInfo() = default;
};

// Fills in an error-information object before it is set as the thread's current one.
struct ICreateErrorInfo : IUnknown {
    static constexpr IID iid{0x22F03340, 0x547D, 0x101B, {0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19}};

    [[nodiscard]] virtual HRESULT SetGUID(const GUID& guid) = 0;
    [[nodiscard]] virtual HRESULT SetSource(const char16_t* source) = 0;
    [[nodiscard]] virtual HRESULT SetDescription(const char16_t* description) = 0;
    [[nodiscard]] virtual HRESULT SetHelpFile(const char16_t* helpFile) = 0;
    [[nodiscard]] virtual HRESULT SetHelpContext(DWORD helpContext) = 0;

protected:
    ~ICreateErrorInfo() = default;
};

// A new, empty error-information object; query it for IErrorInfo to set it.
[[nodiscard]] HRESULT CreateErrorInfo(ICreateErrorInfo** created);

// Makes `info` (which may be null) the calling thread's current error information. `reserved` must be 0.
[[nodiscard]] HRESULT SetErrorInfo(ULONG reserved, IErrorInfo* info);

// Hands over the calling thread's current error information and clears it; S_FALSE and null when there is
// none.
[[nodiscard]] HRESULT GetErrorInfo(ULONG reserved, IErrorInfo** info);

} // namespace com
