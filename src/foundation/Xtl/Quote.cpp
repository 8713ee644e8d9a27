/*
 * Reserves the final length first, then copies the text unescaped, inner quote characters
 * included.
 */
#include "Xtl/Quote.h"

namespace Xtl {

std::u16string quote(const std::u16string& text, char16_t quoteCharacter)
{
    std::u16string quoted;
    quoted.reserve(text.size() + 2);
    quoted += quoteCharacter;
    quoted += text;
    quoted += quoteCharacter;
    return quoted;
}

} // namespace Xtl
