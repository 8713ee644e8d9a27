#pragma once

#include "platform/com/Types.h"

#include <string>

namespace win {

// The shell's dropped-file list.
inline constexpr com::UINT CF_HDROP = 15;

// The number of the clipboard format registered under `name`: the same name (ignoring ASCII case) gives
// the same number, from 0xC000 up, for the life of the process; 0 for a null or empty name. Thread-safe.
[[nodiscard]] com::UINT RegisterClipboardFormatW(const char16_t* name);
// The name a format was registered under; "CF_HDROP" for 15, "" for other unregistered numbers.
[[nodiscard]] std::u16string clipboardFormatName(com::UINT format);

} // namespace win
