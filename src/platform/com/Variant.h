#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/DispatchErrors.h"
#include "platform/com/IUnknown.h"

#include <cstdint>
#include <string_view>

namespace com {

struct IDispatch;

using SHORT = std::int16_t;
using SCODE = LONG;
using VARTYPE = std::uint16_t;
// An automation boolean: all bits set for true.
using VARIANT_BOOL = std::int16_t;

inline constexpr VARIANT_BOOL VARIANT_TRUE = -1;
inline constexpr VARIANT_BOOL VARIANT_FALSE = 0;

// The value types an automation call carries here. VT_BYREF is a flag: the variant holds the address of a
// value it does not own.
inline constexpr VARTYPE VT_EMPTY = 0;
inline constexpr VARTYPE VT_I2 = 2;
inline constexpr VARTYPE VT_I4 = 3;
inline constexpr VARTYPE VT_BSTR = 8;
inline constexpr VARTYPE VT_DISPATCH = 9;
inline constexpr VARTYPE VT_ERROR = 10;
inline constexpr VARTYPE VT_BOOL = 11;
inline constexpr VARTYPE VT_UNKNOWN = 13;
inline constexpr VARTYPE VT_BYREF = 0x4000;

// A tagged value. An owning variant (VT_BSTR, VT_UNKNOWN, VT_DISPATCH) holds its string or one reference,
// which VariantClear gives back; a VT_BYREF variant owns nothing.
struct VARIANT {
    VARTYPE vt;
    WORD wReserved1;
    WORD wReserved2;
    WORD wReserved3;
    union {
        LONG lVal;
        SHORT iVal;
        VARIANT_BOOL boolVal;
        SCODE scode;
        BSTR bstrVal;
        IUnknown* punkVal;
        IDispatch* pdispVal;
        BSTR* pbstrVal;
    };
};

using VARIANTARG = VARIANT;

// Whether this layer knows `type`: the types above, and VT_BYREF with VT_BSTR only.
[[nodiscard]] bool isKnownVarType(VARTYPE type);

// Makes `variant` VT_EMPTY without looking at what it held.
void VariantInit(VARIANT* variant);

// Frees the string or releases the reference and leaves VT_EMPTY; DISP_E_BADVARTYPE (nothing changed) for a
// type this layer does not know.
[[nodiscard]] HRESULT VariantClear(VARIANT* variant);

// Clears `destination`, then makes it an independent copy of `source`: a new string, one more reference,
// the same address for VT_BYREF.
[[nodiscard]] HRESULT VariantCopy(VARIANT* destination, const VARIANT* source);

// Converts `source` to `type` into `destination`, which is cleared first and may be `source` itself. On
// failure `destination` is unchanged. Among VT_EMPTY, VT_I2, VT_I4, VT_BOOL and VT_BSTR: numbers convert
// with a range check (DISP_E_OVERFLOW), true is -1, any nonzero number is true, texts are decimal integers
// with optional sign and surrounding spaces, and a text may also be "True" or "False" (any case) for
// VT_BOOL; VT_EMPTY is 0, false or an empty text. VT_DISPATCH and VT_UNKNOWN convert into each other by
// QueryInterface. VT_BYREF|VT_BSTR is read through its address. Anything else is DISP_E_TYPEMISMATCH;
// unknown types are DISP_E_BADVARTYPE. `flags` is accepted and ignored.
[[nodiscard]] HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, USHORT flags, VARTYPE type);

// Owns one VARIANT. Copies are VariantCopy, the destructor is VariantClear.
class Variant {
public:
    Variant() noexcept;
    explicit Variant(LONG value) noexcept;
    explicit Variant(SHORT value) noexcept;
    explicit Variant(bool value) noexcept;
    // VT_BSTR; a null pointer gives a null string.
    explicit Variant(const char16_t* text);
    explicit Variant(std::u16string_view text);
    explicit Variant(Bstr text) noexcept;
    // VT_UNKNOWN or VT_DISPATCH holding a new reference (or null).
    explicit Variant(IUnknown* object) noexcept;
    explicit Variant(IDispatch* object) noexcept;

    // VT_BYREF|VT_BSTR: the address of a string the caller owns.
    static Variant byRef(BSTR* text) noexcept;
    // VT_ERROR with `code`.
    static Variant error(SCODE code) noexcept;

    Variant(const Variant& other);
    Variant(Variant&& other) noexcept;
    Variant& operator=(const Variant& other);
    Variant& operator=(Variant&& other) noexcept;
    ~Variant();

    void swap(Variant& other) noexcept;

    VARTYPE vt() const noexcept { return value_.vt; }
    const VARIANT* get() const noexcept { return &value_; }

    void clear() noexcept;
    // Out-parameter access: clears the value and lets a callee store a new one.
    [[nodiscard]] VARIANT* put() noexcept;
    // Takes over what `variant` holds and leaves it VT_EMPTY.
    void attach(VARIANT& variant) noexcept;
    // Hands the value to the caller, who must clear it; this becomes VT_EMPTY.
    [[nodiscard]] VARIANT detach() noexcept;
    // VariantChangeType in place.
    [[nodiscard]] HRESULT changeType(VARTYPE type) noexcept;

    // The value of a variant already of the named type; any other type throws _com_error with
    // DISP_E_TYPEMISMATCH. The pointers stay owned by this variant.
    LONG asLong() const;
    SHORT asShort() const;
    bool asBool() const;
    BSTR asBstr() const;
    IUnknown* asUnknown() const;
    IDispatch* asDispatch() const;
    BSTR* asBstrRef() const;
    SCODE asError() const;

private:
    void require(VARTYPE type) const;

    VARIANT value_;
};

} // namespace com
