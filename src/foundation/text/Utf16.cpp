/*
 * Refusals of Utf16::toChar, raised before it advances pos.
 */
#include "text/Utf16.h"

#include <stdexcept>

namespace Lang::Platform {

void Utf16::throwUnpairedLowSurrogate()
{
    throw std::invalid_argument("Unpaired UTF-16 low-surrogate");
}

// A high surrogate is the last unit of the range.
void Utf16::throwIncompletePair()
{
    throw std::invalid_argument("Incomplete UTF-16 surrogate pair");
}

// The unit after a high surrogate is not a low one.
void Utf16::throwUnpairedHighSurrogate()
{
    throw std::invalid_argument("Unpaired UTF-16 high-surrogate");
}

} // namespace Lang::Platform
