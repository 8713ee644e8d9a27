#pragma once

#include "exceptions/Exception.h"

#include <typeinfo>

namespace Lang {

// Access through an empty pointer: "NULL <type> pointer".
class NullPointerException : public Exception {
public:
    explicit NullPointerException(const std::type_info& missingType);
    NullPointerException(const std::type_info& missingType, const std::u16string& location);
};

} // namespace Lang
