/*
 * Receives the control's events through IDispatch and keeps them as lines of text. Invoke is the
 * way in, with a numeric event id; the type information and name lookup methods offer nothing. An
 * event of unknown id or unexpected argument type is still recorded, by its id and argument count.
 */
#include "host/core/EventSink.h"

#include "host/core/ValueText.h"
#include "text/Utf8.h"

#include <cstdio>

namespace host {

com::HRESULT EventSink::GetTypeInfoCount(com::UINT* count)
{
    if (!count)
        return com::E_POINTER;
    *count = 0;
    return com::S_OK;
}

com::HRESULT EventSink::GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo** typeInfo)
{
    if (typeInfo)
        *typeInfo = nullptr;
    return com::E_NOTIMPL;
}

com::HRESULT EventSink::GetIDsOfNames(const com::IID&, const char16_t* const*, com::UINT, com::LCID, com::DISPID*)
{
    return com::E_NOTIMPL;
}

com::HRESULT EventSink::Invoke(com::DISPID member, const com::IID&, com::LCID, com::WORD, com::DISPPARAMS* params,
                               com::VARIANT*, com::EXCEPINFO*, com::UINT*)
{
    if (!params)
        return com::E_POINTER;
    // Both events known here carry one argument; with another count this stays null and the event
    // falls through to the general line.
    const com::VARIANT* argument = params->cArgs == 1 ? &params->rgvarg[0] : nullptr;
    if (member == control::eventDispid::kAllowedOperations && argument && argument->vt == com::VT_I4) {
        char text[48];
        // A value of 323 is written as 0x143. At most eight hexadecimal digits follow the label,
        // so the buffer has room to spare.
        std::snprintf(text, sizeof text, "AllowedOperations 0x%X", static_cast<unsigned>(argument->lVal));
        events_.emplace_back(text);
    } else if (member == control::eventDispid::kDebugMessage && argument &&
               argument->vt == (com::VT_BYREF | com::VT_BSTR) && argument->pbstrVal) {
        const com::BSTR text = *argument->pbstrVal;
        // A null BSTR stands for an empty string: SysStringLen gives 0 for it, and the literal
        // supplies a valid pointer.
        events_.push_back("DebugMessage " +
            oneLine(Lang::Platform::toUtf8(std::u16string_view(text ? text : u"", com::SysStringLen(text)))));
    } else {
        events_.push_back("event " + std::to_string(member) + " with " + std::to_string(params->cArgs) + " arguments");
    }
    return com::S_OK;
}

} // namespace host
