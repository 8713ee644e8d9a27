#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ErrorInfo.h"

#include <exception>

namespace com {

// A failed HRESULT raised as an exception, with the error information that came with it, if any.
class _com_error : public std::exception {
public:
    explicit _com_error(HRESULT hr, ComPtr<IErrorInfo> info = {}) noexcept;

    HRESULT Error() const noexcept { return hr_; }
    // Empty when the failure came without error information.
    ComPtr<IErrorInfo> ErrorInfo() const noexcept { return info_; }

    // The error information's fields: null strings and 0 without it.
    Bstr Description() const;
    Bstr Source() const;
    Bstr HelpFile() const;
    DWORD HelpContext() const;

    // "COM error 0x80004005" with the HRESULT in hexadecimal.
    const char* what() const noexcept override { return what_; }

private:
    HRESULT hr_;
    ComPtr<IErrorInfo> info_;
    char what_[24];
};

// Throws _com_error with `hr` and the calling thread's current error information, which it takes over
// (GetErrorInfo clears it).
[[noreturn]] void _com_issue_error(HRESULT hr);

// Throws _com_error with exactly `hr` and `info`.
[[noreturn]] void _com_raise_error(HRESULT hr, ComPtr<IErrorInfo> info = {});

} // namespace com
