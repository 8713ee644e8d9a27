#pragma once

#include <string_view>

namespace gui {

// Whether `bytes` is well-formed UTF-8 without NUL: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing above U+10FFFF. Names from other programs and from files must pass this
// before they become the control's UTF-16 names, which would otherwise hold U+FFFD in their place.
bool isUtf8Text(std::string_view bytes);

} // namespace gui
