#pragma once

#include "platform/com/Types.h"

#include <string>
#include <string_view>

namespace phone {

// The text without any of `characters` at either end.
std::u16string trimmed(std::u16string_view text, std::u16string_view characters);

// The records keep the texts they were made with (a root file under the empty root is "/x.bin", a root
// given as "/abc" stays "/abc", and its files are "/abc/x.bin"; under "abc/" they are "abc//x.bin"), while
// the phone and the commands name the same places "x.bin", "abc" and "abc/x.bin".

// The path without "/" and "\" at either end.
std::u16string_view pathKey(std::u16string_view path) noexcept;
// Whether two phone paths name the same place, as records, rows and tree items are looked up: "/" and "\"
// at either end do not count, and a run of "/" inside counts as one (a phone path has no empty names).
// Case-sensitive.
bool samePath(std::u16string_view first, std::u16string_view second) noexcept;
// The text that two paths share exactly when samePath holds for them: the path key with each run of "/"
// made one. Lookups by path hash it.
std::u16string samePathKey(std::u16string_view path);
// `name` in the directory `directory`: "abc" and "x.bin" give "abc/x.bin", the root ("", "/") gives "x.bin".
std::u16string joinPath(std::u16string_view directory, std::u16string_view name);

// A path as the phone calls take it: spaces, "/" and "\" trimmed from both ends, a run of "/" inside made
// one; lower-cased with the option kLowerCasePaths.
std::u16string normalisePhonePath(std::u16string_view path, com::LONG optionMask);

// The text before the last "/", or empty. With kBackslashSeparates every "\" counts as "/"; spaces and
// "/" are trimmed from both ends first.
std::u16string parentOfPhonePath(std::u16string_view path, com::LONG optionMask);

// The text after the last "/", or the whole prepared text; prepared as for the parent.
std::u16string nameOfPhonePath(std::u16string_view path, com::LONG optionMask);

// Lower case for the characters of Latin-1 (the letters a phone's names use); others are kept.
std::u16string toLowerCase(std::u16string_view text);

} // namespace phone
