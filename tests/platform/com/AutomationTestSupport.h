/*
 * Support for tests of automation code: an object whose lifetime can be measured, and functions
 * that turn results into plain text. A test hands the object to the code being tested and
 * afterwards checks its reference count and the destruction counter. Results go through describe,
 * which uses narrow for strings, so that one comparison covers both the type and the value.
 */
#pragma once

#include "platform/com/IDispatch.h"
#include "platform/com/Implements.h"
#include "platform/com/Variant.h"

#include <string>

namespace automation_test {

// A dispatch object that counts its destructions and tells its reference count, so that a test sees each
// reference given back exactly once. Its own automation answers nothing.
class CountedObject : public com::Implements<com::IDispatch> {
public:
    // The counter is kept by reference and written in the destructor, so it must outlive the last
    // reference to the object.
    explicit CountedObject(int& destroyed) : destroyed_(destroyed) {}
    ~CountedObject() override { ++destroyed_; }

    com::ULONG references()
    {
        AddRef();
        // Release returns the count left once the AddRef above is undone, so an object held by a
        // single ComPtr reads as 1.
        return Release();
    }

    com::HRESULT GetTypeInfoCount(com::UINT*) override { return com::E_NOTIMPL; }
    com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo**) override { return com::E_NOTIMPL; }
    com::HRESULT GetIDsOfNames(const com::IID&, const char16_t* const*, com::UINT, com::LCID, com::DISPID*) override
    {
        return com::E_NOTIMPL;
    }
    com::HRESULT Invoke(com::DISPID, const com::IID&, com::LCID, com::WORD, com::DISPPARAMS*, com::VARIANT*,
                        com::EXCEPINFO*, com::UINT*) override
    {
        return com::E_NOTIMPL;
    }

private:
    int& destroyed_;
};

inline std::string narrow(std::u16string_view text)
{
    std::string result;
    for (const char16_t c : text)
        result += c < 0x80 ? static_cast<char>(c) : '?';
    return result;
}

// "I4 42", "BOOL -1", "BSTR \"text\"", ...: a variant's type and value in one comparable text.
inline std::string describe(const com::VARIANT& value)
{
    switch (value.vt) {
    case com::VT_EMPTY:
        return "EMPTY";
    case com::VT_I2:
        return "I2 " + std::to_string(value.iVal);
    case com::VT_I4:
        return "I4 " + std::to_string(value.lVal);
    case com::VT_BOOL:
        // VARIANT_TRUE is -1, so true reads as "BOOL -1".
        return "BOOL " + std::to_string(value.boolVal);
    case com::VT_ERROR:
        return "ERROR " + std::to_string(value.scode);
    case com::VT_BSTR:
        if (!value.bstrVal)
            return "BSTR null";
        return "BSTR \"" + narrow({value.bstrVal, com::SysStringLen(value.bstrVal)}) + "\"";
    case com::VT_UNKNOWN:
        return value.punkVal ? "UNKNOWN" : "UNKNOWN null";
    case com::VT_DISPATCH:
        return value.pdispVal ? "DISPATCH" : "DISPATCH null";
    default:
        return "vt " + std::to_string(value.vt);
    }
}

inline std::string describe(const com::Variant& value) { return describe(*value.get()); }

} // namespace automation_test
