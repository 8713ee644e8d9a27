#pragma once

#include <string>

namespace Lang::Platform {

// A number in decimal digits, as UTF-16 text.
inline std::u16string decimal(long long value)
{
    const std::string digits = std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

} // namespace Lang::Platform
