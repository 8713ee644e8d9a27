#pragma once

#include <string>
#include <string_view>

namespace fuzz {

// Texts as a failure report prints them: in quotes, printable ASCII as it is and every other unit as
// \uXXXX (or byte as \xXX), so that what the report shows is exactly what the code saw.
std::string show(std::u16string_view text);
std::string show(std::string_view bytes);

} // namespace fuzz
