/*
 * Converts a variant to another type by building the converted value aside and putting it into the
 * destination at the end, so a failed conversion leaves the destination as it was. The target type
 * picks the way: numbers and booleans pass through a 64-bit integer, text is made from the same
 * integers, and the two interface types are exchanged by QueryInterface. Equal types skip all this
 * and are copied. The helpers answer with an HRESULT and write into a result that must have been
 * initialised to empty.
 */
#include "platform/com/IDispatch.h"
#include "platform/com/Variant.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace com {

namespace {

// A null BSTR reads as empty text. The length comes from the string's own prefix, so embedded
// nulls are kept.
std::u16string_view textOf(BSTR text) { return {text ? text : u"", SysStringLen(text)}; }

// Strips spaces, but not tabs or line breaks. With two spaces before "12" and one after, first is
// 2 and the last non-space is 3, so 3 - 2 + 1 = 2 characters remain.
std::u16string_view trimmed(std::u16string_view text)
{
    const auto first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(u' ') - first + 1);
}

// lowerCase must already be in lower case: it is compared as it stands, and just A to Z of text
// are folded.
bool equalsIgnoringCase(std::u16string_view text, std::u16string_view lowerCase)
{
    if (text.size() != lowerCase.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i] >= u'A' && text[i] <= u'Z' ? char16_t(text[i] - u'A' + u'a') : text[i];
        if (c != lowerCase[i])
            return false;
    }
    return true;
}

// A number read from a text: its value, or the HRESULT that says why there is none.
struct Parsed {
    std::int64_t value = 0;
    HRESULT hr = S_OK;
};

// A decimal integer with an optional sign. Values beyond 32 bits are kept as "too large": no target here
// takes more.
Parsed parseInteger(std::u16string_view text)
{
    text = trimmed(text);
    bool negative = false;
    if (!text.empty() && (text.front() == u'-' || text.front() == u'+')) {
        negative = text.front() == u'-';
        text.remove_prefix(1);
    }
    if (text.empty())
        return {0, DISP_E_TYPEMISMATCH};
    // Clamping at 2^40 in every step keeps value * 10 + 9 far inside 64 bits however long the text
    // is, yet outside the 32-bit range. The loop still runs on, so a bad character after many
    // digits is a type mismatch and not an overflow.
    constexpr std::int64_t tooLarge = std::int64_t{1} << 40;
    std::int64_t value = 0;
    for (const char16_t c : text) {
        if (c < u'0' || c > u'9')
            return {0, DISP_E_TYPEMISMATCH};
        value = std::min(value * 10 + (c - u'0'), tooLarge);
    }
    return {negative ? -value : value, S_OK};
}

// The integer value of a variant about to become a number or a boolean.
Parsed integerOf(const VARIANT& source, VARTYPE target)
{
    switch (source.vt) {
    case VT_EMPTY:
        return {0, S_OK};
    case VT_I2:
        return {source.iVal, S_OK};
    case VT_I4:
        return {source.lVal, S_OK};
    case VT_BOOL:
        // True is -1, so a boolean turned into a number or a text yields -1 and not 1.
        return {source.boolVal != VARIANT_FALSE ? -1 : 0, S_OK};
    case VT_BSTR: {
        const std::u16string_view text = trimmed(textOf(source.bstrVal));
        // The words count for a boolean target alone; for a number, "true" goes on to parseInteger
        // and is a type mismatch.
        if (target == VT_BOOL && equalsIgnoringCase(text, u"true"))
            return {-1, S_OK};
        if (target == VT_BOOL && equalsIgnoringCase(text, u"false"))
            return {0, S_OK};
        return parseInteger(text);
    }
    default:
        return {0, DISP_E_TYPEMISMATCH};
    }
}

HRESULT toInteger(const VARIANT& source, VARTYPE target, VARIANT& result)
{
    const Parsed parsed = integerOf(source, target);
    if (FAILED(parsed.hr))
        return parsed.hr;
    result.vt = target;
    if (target == VT_BOOL) {
        // No range is checked here: a number beyond 32 bits is simply true.
        result.boolVal = parsed.value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    } else if (target == VT_I2) {
        // "40000" fits VT_I4 but exceeds 32767, so for VT_I2 it is an overflow. result.vt is
        // already set by then, but a number owns nothing for VariantClear to free.
        if (parsed.value < std::numeric_limits<SHORT>::min() || parsed.value > std::numeric_limits<SHORT>::max())
            return DISP_E_OVERFLOW;
        result.iVal = static_cast<SHORT>(parsed.value);
    } else {
        if (parsed.value < std::numeric_limits<LONG>::min() || parsed.value > std::numeric_limits<LONG>::max())
            return DISP_E_OVERFLOW;
        result.lVal = static_cast<LONG>(parsed.value);
    }
    return S_OK;
}

// Empty becomes a zero-length string, not "0". The type is set after the allocation has succeeded,
// so on failure result is still empty.
HRESULT toText(const VARIANT& source, VARIANT& result)
{
    std::u16string text;
    if (source.vt != VT_EMPTY) {
        const Parsed parsed = integerOf(source, VT_BSTR);
        if (FAILED(parsed.hr))
            return parsed.hr;
        for (const char c : std::to_string(parsed.value))
            text += static_cast<char16_t>(c);
    }
    result.bstrVal = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    if (!result.bstrVal)
        return E_OUTOFMEMORY;
    result.vt = VT_BSTR;
    return S_OK;
}

// VT_UNKNOWN and VT_DISPATCH into each other: a null pointer stays null, anything else is asked for the
// interface.
HRESULT toInterface(const VARIANT& source, VARTYPE target, VARIANT& result)
{
    IUnknown* object = nullptr;
    if (source.vt == VT_UNKNOWN && target == VT_DISPATCH)
        object = source.punkVal;
    else if (source.vt == VT_DISPATCH && target == VT_UNKNOWN)
        object = source.pdispVal;
    else
        return DISP_E_TYPEMISMATCH;
    void* answer = nullptr;
    // QueryInterface hands out a counted reference, which result takes over without a further
    // AddRef. Whatever code it fails with, the caller sees a type mismatch.
    if (object && FAILED(object->QueryInterface(target == VT_DISPATCH ? IID_IDispatch : IID_IUnknown, &answer)))
        return DISP_E_TYPEMISMATCH;
    result.vt = target;
    if (target == VT_DISPATCH)
        result.pdispVal = static_cast<IDispatch*>(answer);
    else
        result.punkVal = static_cast<IUnknown*>(answer);
    return S_OK;
}

HRESULT convert(const VARIANT& source, VARTYPE target, VARIANT& result)
{
    // Settled first, so the converters below see differing types.
    if (source.vt == target)
        return VariantCopy(&result, &source);
    if (source.vt == (VT_BYREF | VT_BSTR)) {
        if (!source.pbstrVal)
            return E_INVALIDARG;
        VARIANT value;
        VariantInit(&value);
        value.vt = VT_BSTR;
        value.bstrVal = *source.pbstrVal; // borrowed: convert() copies what it keeps
        // Recurses once at most, as value is a plain VT_BSTR. value is not cleared, because the
        // string still belongs to source.
        return convert(value, target, result);
    }
    switch (target) {
    case VT_EMPTY:
        return S_OK;
    case VT_I2:
    case VT_I4:
    case VT_BOOL:
        return toInteger(source, target, result);
    case VT_BSTR:
        return toText(source, result);
    case VT_UNKNOWN:
    case VT_DISPATCH:
        return toInterface(source, target, result);
    default:
        return DISP_E_TYPEMISMATCH;
    }
}

} // namespace

// The flags are ignored. On success the result's string or reference passes to destination by
// plain assignment, so result must not be cleared after that.
HRESULT VariantChangeType(VARIANT* destination, const VARIANT* source, USHORT, VARTYPE type)
{
    if (!destination || !source)
        return E_INVALIDARG;
    if (!isKnownVarType(source->vt) || !isKnownVarType(type))
        return DISP_E_BADVARTYPE;
    VARIANT result;
    VariantInit(&result);
    if (const HRESULT hr = convert(*source, type, result); FAILED(hr)) {
        (void)VariantClear(&result);
        return hr;
    }
    // When destination is source, clearing it frees the old value, of which the result holds its own copy.
    if (const HRESULT cleared = VariantClear(destination); FAILED(cleared)) {
        (void)VariantClear(&result);
        return cleared;
    }
    *destination = result;
    return S_OK;
}

} // namespace com
