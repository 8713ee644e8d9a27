/*
 * Implements a tagged value in two layers: free functions that work on a raw VARIANT and report by
 * HRESULT, and the Variant class, which owns one and throws when a copy fails or the type is
 * wrong. The tag decides which union member is valid and whether clearing has anything to give
 * back, so tag and payload are set together. Class copies go through VariantCopy and clearing
 * through VariantClear, while moves leave VT_EMPTY behind, so a string or reference keeps one
 * owner.
 */
#include "platform/com/Variant.h"

#include "platform/com/ComError.h"
#include "platform/com/IDispatch.h"

#include <new>
#include <utility>

namespace com {

namespace {

VARIANT empty() noexcept
{
    VARIANT result;
    VariantInit(&result);
    return result;
}

} // namespace

bool isKnownVarType(VARTYPE type)
{
    switch (type) {
    case VT_EMPTY:
    case VT_I2:
    case VT_I4:
    case VT_BSTR:
    case VT_DISPATCH:
    case VT_ERROR:
    case VT_BOOL:
    case VT_UNKNOWN:
    // Matched as one combined value, 0x4008; the flag with another type, such as 0x4003 for VT_I4,
    // falls to the default.
    case VT_BYREF | VT_BSTR:
        return true;
    default:
        return false;
    }
}

void VariantInit(VARIANT* variant)
{
    variant->vt = VT_EMPTY;
    variant->wReserved1 = variant->wReserved2 = variant->wReserved3 = 0;
    variant->lVal = 0;
}

HRESULT VariantClear(VARIANT* variant)
{
    if (!variant)
        return E_INVALIDARG;
    if (!isKnownVarType(variant->vt))
        return DISP_E_BADVARTYPE;
    // Emptied before the release: a destructor run by the release must not find the old value here.
    const VARIANT old = *variant;
    VariantInit(variant);
    // The tag is compared whole, so a VT_BYREF | VT_BSTR variant matches no branch and the string
    // it points to is left alone.
    if (old.vt == VT_BSTR)
        SysFreeString(old.bstrVal);
    else if (old.vt == VT_UNKNOWN && old.punkVal)
        old.punkVal->Release();
    else if (old.vt == VT_DISPATCH && old.pdispVal)
        old.pdispVal->Release();
    return S_OK;
}

HRESULT VariantCopy(VARIANT* destination, const VARIANT* source)
{
    if (!destination || !source)
        return E_INVALIDARG;
    // Comes before the type check, so copying a variant onto itself succeeds even for an unknown
    // type.
    if (destination == source)
        return S_OK;
    if (!isKnownVarType(source->vt))
        return DISP_E_BADVARTYPE;
    // The copy is complete before the destination is cleared: clearing may release the last reference to
    // whatever owns the source.
    VARIANT copy = *source;
    // Numbers and by-reference addresses are complete after the plain copy; strings and objects
    // need their own allocation or reference. The length is passed explicitly so that zeros inside
    // the string survive.
    if (source->vt == VT_BSTR && source->bstrVal) {
        copy.bstrVal = SysAllocStringLen(source->bstrVal, SysStringLen(source->bstrVal));
        if (!copy.bstrVal)
            return E_OUTOFMEMORY;
    } else if (source->vt == VT_UNKNOWN && source->punkVal) {
        source->punkVal->AddRef();
    } else if (source->vt == VT_DISPATCH && source->pdispVal) {
        source->pdispVal->AddRef();
    }
    // The destination must already be initialised, since its old tag is read here. If that tag is
    // unknown, the finished copy is given back so its string or reference does not leak.
    if (const HRESULT cleared = VariantClear(destination); FAILED(cleared)) {
        (void)VariantClear(&copy);
        return cleared;
    }
    *destination = copy;
    return S_OK;
}

Variant::Variant() noexcept : value_(empty()) {}

Variant::Variant(LONG value) noexcept : Variant()
{
    value_.vt = VT_I4;
    value_.lVal = value;
}

Variant::Variant(SHORT value) noexcept : Variant()
{
    value_.vt = VT_I2;
    value_.iVal = value;
}

Variant::Variant(bool value) noexcept : Variant()
{
    value_.vt = VT_BOOL;
    value_.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

Variant::Variant(const char16_t* text) : Variant(Bstr(text)) {}

Variant::Variant(std::u16string_view text) : Variant(Bstr(text)) {}

// The string is detached, so the destructor of `text` does not free what this variant now owns.
Variant::Variant(Bstr text) noexcept : Variant()
{
    value_.vt = VT_BSTR;
    value_.bstrVal = text.detach();
}

Variant::Variant(IUnknown* object) noexcept : Variant()
{
    value_.vt = VT_UNKNOWN;
    value_.punkVal = object;
    // Pairs with the Release in VariantClear; the caller keeps its own reference.
    if (object)
        object->AddRef();
}

Variant::Variant(IDispatch* object) noexcept : Variant()
{
    value_.vt = VT_DISPATCH;
    value_.pdispVal = object;
    if (object)
        object->AddRef();
}

Variant Variant::byRef(BSTR* text) noexcept
{
    Variant result;
    result.value_.vt = VT_BYREF | VT_BSTR;
    result.value_.pbstrVal = text;
    return result;
}

Variant Variant::error(SCODE code) noexcept
{
    Variant result;
    result.value_.vt = VT_ERROR;
    result.value_.scode = code;
    return result;
}

// Delegating first makes value_ VT_EMPTY, which VariantCopy needs in order to clear it. It also
// means the destructor runs if the body throws.
Variant::Variant(const Variant& other) : Variant()
{
    if (const HRESULT hr = VariantCopy(&value_, &other.value_); FAILED(hr)) {
        // Running out of memory becomes the standard exception; other failures, such as an unknown
        // type in `other`, become COM errors.
        if (hr == E_OUTOFMEMORY)
            throw std::bad_alloc();
        _com_raise_error(hr);
    }
}

Variant::Variant(Variant&& other) noexcept : value_(std::exchange(other.value_, empty())) {}

Variant& Variant::operator=(const Variant& other)
{
    // The copy is made before anything changes, so a throw leaves this variant as it was. The old
    // value goes with the temporary.
    Variant(other).swap(*this);
    return *this;
}

Variant& Variant::operator=(Variant&& other) noexcept
{
    // Also holds for self-assignment: the temporary takes the value and the swap puts it back.
    Variant(std::move(other)).swap(*this);
    return *this;
}

Variant::~Variant() { clear(); }

void Variant::swap(Variant& other) noexcept { std::swap(value_, other.value_); }

// A callee writing through put() may have stored a type this layer does not know: it is left as it is.
void Variant::clear() noexcept { (void)VariantClear(&value_); }

VARIANT* Variant::put() noexcept
{
    // The callee overwrites the storage without releasing it, so the old value has to go first.
    clear();
    return &value_;
}

void Variant::attach(VARIANT& variant) noexcept
{
    clear();
    value_ = std::exchange(variant, empty());
}

VARIANT Variant::detach() noexcept { return std::exchange(value_, empty()); }

HRESULT Variant::changeType(VARTYPE type) noexcept { return VariantChangeType(&value_, &value_, 0, type); }

// Compares tags without converting: asLong on a VT_I2 holding 7 throws until changeType(VT_I4) has
// succeeded.
void Variant::require(VARTYPE type) const
{
    if (value_.vt != type)
        _com_raise_error(DISP_E_TYPEMISMATCH);
}

LONG Variant::asLong() const
{
    require(VT_I4);
    return value_.lVal;
}

SHORT Variant::asShort() const
{
    require(VT_I2);
    return value_.iVal;
}

bool Variant::asBool() const
{
    require(VT_BOOL);
    // Tested against false rather than VARIANT_TRUE, so a callee that stored 1 instead of -1 still
    // reads as true.
    return value_.boolVal != VARIANT_FALSE;
}

BSTR Variant::asBstr() const
{
    require(VT_BSTR);
    return value_.bstrVal;
}

IUnknown* Variant::asUnknown() const
{
    require(VT_UNKNOWN);
    return value_.punkVal;
}

IDispatch* Variant::asDispatch() const
{
    require(VT_DISPATCH);
    return value_.pdispVal;
}

BSTR* Variant::asBstrRef() const
{
    // The flag is part of the match: a plain VT_BSTR is refused here, just as asBstr refuses a
    // by-reference one.
    require(VT_BYREF | VT_BSTR);
    return value_.pbstrVal;
}

SCODE Variant::asError() const
{
    require(VT_ERROR);
    return value_.scode;
}

} // namespace com
