#pragma once

#include <string>
#include <string_view>

namespace Lang::Platform {

// The text with every UTF-16 unit that is not part of a surrogate pair written as its character reference
// ("&#xDC00;"), so that a message can quote any text: the conversions that decode characters refuse such
// units.
std::u16string escapeUnpairedSurrogates(std::u16string_view text);

} // namespace Lang::Platform
