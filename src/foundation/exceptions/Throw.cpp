/*
 * Builds the text that throwAt both traces and stamps on the exception.
 */
#include "exceptions/Throw.h"

namespace Lang {

std::u16string formatLocation(const SourcePlace& place)
{
    std::u16string location(place.file);
    location += u'(';
    // Digits are ASCII, so widening keeps them.
    for (char c : std::to_string(place.line))
        location += static_cast<char16_t>(c);
    location += u") : ";
    location += place.function;
    return location;
}

} // namespace Lang
