#pragma once

#include "platform/com/ComError.h"
#include "platform/com/HResult.h"

namespace phone {

// The wrapper rule: a failed HRESULT is raised as _com_error (with the thread's error information);
// a success code is handed back, for the calls whose callers tell S_OK from other successes.
inline com::HRESULT checked(com::HRESULT hr)
{
    if (com::FAILED(hr))
        com::_com_issue_error(hr);
    return hr;
}

// An absent interface is the failure E_POINTER, as for any call through a null reference.
template <class Interface>
Interface& required(Interface* object)
{
    if (object == nullptr)
        com::_com_issue_error(com::E_POINTER);
    return *object;
}

} // namespace phone
