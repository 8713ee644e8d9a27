#pragma once

#include <string>

namespace Xtl {

// The quote character, the text and the quote character again.
std::u16string quote(const std::u16string& text, char16_t quoteCharacter);

} // namespace Xtl
