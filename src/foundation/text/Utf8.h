#pragma once

#include <string>
#include <string_view>

namespace Lang::Platform {

// UTF-8 for the host's byte interfaces (standard error, file names). Unpaired surrogates become U+FFFD,
// so any UTF-16 text can be written.
std::string toUtf8(std::u16string_view text);

// UTF-8 to UTF-16; malformed bytes become U+FFFD.
std::u16string fromUtf8(std::string_view bytes);

} // namespace Lang::Platform
