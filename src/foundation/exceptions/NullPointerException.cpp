/*
 * Builds the message from the missing type's name; the constructor without a location delegates to
 * the other with the shared unknown-location text.
 */
#include "exceptions/NullPointerException.h"

#include "exceptions/TypeName.h"

namespace Lang {

NullPointerException::NullPointerException(const std::type_info& missingType)
    : NullPointerException(missingType, unknownLocationText())
{
}

NullPointerException::NullPointerException(const std::type_info& missingType, const std::u16string& location)
    : Exception(u"NULL " + typeName(missingType) + u" pointer", location)
{
}

} // namespace Lang
