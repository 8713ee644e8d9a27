#pragma once

#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace phone {

// The text without any of `characters` at either end.
std::u16string trimmed(std::u16string_view text, std::u16string_view characters);

// A path as the phone calls take it: spaces, "/" and "\" trimmed from both ends; lower-cased with the
// option kLowerCasePaths.
std::u16string normalisePhonePath(std::u16string_view path, com::LONG optionMask);

// The text before the last "/", or empty. With kBackslashSeparates every "\" counts as "/"; spaces and
// "/" are trimmed from both ends first.
std::u16string parentOfPhonePath(std::u16string_view path, com::LONG optionMask);

// The text after the last "/", or the whole prepared text; prepared as for the parent.
std::u16string nameOfPhonePath(std::u16string_view path, com::LONG optionMask);

// Lower case for the characters of Latin-1 (the letters a phone's names use); others are kept.
std::u16string toLowerCase(std::u16string_view text);

} // namespace phone
