#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Written from the rules of UTF-16, not with the library's decoder, so that checks of the library do
// not lean on it: every high surrogate followed by a low one, and no low surrogate alone.
bool isWellFormedUtf16(std::u16string_view text);

// The code points of a well-formed text.
std::vector<char32_t> codePoints(std::u16string_view text);

// Appends c as one unit, or as a surrogate pair above U+FFFF.
void appendCodePoint(std::u16string& text, char32_t c);

inline bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
inline bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

} // namespace fuzz
