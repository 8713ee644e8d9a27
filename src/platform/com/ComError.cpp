/*
 * Raises HRESULTs as _com_error, whose accessors read their details from the IErrorInfo it
 * carries. _com_issue_error fetches the thread's current error information, while _com_raise_error
 * uses what it is given.
 */
#include "platform/com/ComError.h"

#include <cstdio>
#include <utility>

namespace com {

namespace {

Bstr field(const ComPtr<IErrorInfo>& info, HRESULT (IErrorInfo::*get)(BSTR*))
{
    Bstr result;
    // Whatever a failing getter stored is dropped, so the caller sees a null string.
    if (info && FAILED((info.get()->*get)(result.put())))
        result.reset();
    return result;
}

} // namespace

_com_error::_com_error(HRESULT hr, ComPtr<IErrorInfo> info) noexcept : hr_(hr), info_(std::move(info))
{
    // The text is 20 characters and a NUL, which fits the 24 bytes of what_.
    std::snprintf(what_, sizeof what_, "COM error 0x%08X", static_cast<unsigned>(hr));
}

Bstr _com_error::Description() const { return field(info_, &IErrorInfo::GetDescription); }

Bstr _com_error::Source() const { return field(info_, &IErrorInfo::GetSource); }

Bstr _com_error::HelpFile() const { return field(info_, &IErrorInfo::GetHelpFile); }

DWORD _com_error::HelpContext() const
{
    DWORD context = 0;
    if (info_ && FAILED(info_->GetHelpContext(&context)))
        context = 0;
    return context;
}

void _com_issue_error(HRESULT hr)
{
    ComPtr<IErrorInfo> info;
    // S_FALSE, a success code, means there is no error information, so a SUCCEEDED test would not
    // do.
    if (GetErrorInfo(0, info.put()) != S_OK)
        info.reset();
    throw _com_error(hr, std::move(info));
}

void _com_raise_error(HRESULT hr, ComPtr<IErrorInfo> info) { throw _com_error(hr, std::move(info)); }

} // namespace com
