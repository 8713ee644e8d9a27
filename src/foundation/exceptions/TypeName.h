#pragma once

#include <string>
#include <typeinfo>

namespace Lang {

// The readable name of a type as this compiler's type information spells it (System::Io::File).
std::u16string typeName(const std::type_info& type);

} // namespace Lang
