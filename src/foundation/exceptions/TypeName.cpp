/*
 * Demangles a type's ABI name into UTF-16, falling back to the raw name on failure.
 */
#include "exceptions/TypeName.h"

#include "text/Utf8.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Lang {

std::u16string typeName(const std::type_info& type)
{
    int status = 0;
    // The demangler allocates with malloc, hence free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    return Platform::fromUtf8(status == 0 && demangled ? demangled.get() : type.name());
}

} // namespace Lang
