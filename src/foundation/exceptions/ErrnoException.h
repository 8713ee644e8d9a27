#pragma once

#include "exceptions/Exception.h"

namespace Lang {

// The C library's description of an error number, or "Unknown Errno".
std::u16string errnoDescription(int errorNumber);

// A failed C library call: "<context>: <description of the error number>".
class ErrnoException : public Exception {
public:
    ErrnoException(const std::u16string& context, int errorNumber);

    int errorNumber() const { return errorNumber_; }

private:
    int errorNumber_;
};

} // namespace Lang
