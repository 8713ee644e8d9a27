#pragma once

#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace phone {

// The text without any of `characters` at either end.
std::u16string trimmed(std::u16string_view text, std::u16string_view characters);

// A phone path as records, rows and tree items are looked up by: without "/" and "\" at either end. The
// records keep their own texts (a root file under the empty root is "/x.bin", a root given as "/abc" stays
// "/abc"), while the phone and the commands name the same places "x.bin" and "abc".
std::u16string_view pathKey(std::u16string_view path) noexcept;
// Whether two phone paths name the same place by their keys (case-sensitive).
bool samePath(std::u16string_view first, std::u16string_view second) noexcept;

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
