/*
 * Looks up a class identifier in the registry by ProgID.
 */
#include "platform/com/ProgId.h"

#include "platform/com/GuidText.h"
#include "platform/com/IClassFactory.h"

#include <string>

namespace com {

HRESULT CLSIDFromProgID(const Registry& registry, std::u16string_view progId, CLSID& clsid)
{
    // A separator would make the lookup reach into some other key's subtree.
    if (progId.empty() || progId.find(u'\\') != std::u16string_view::npos)
        return CO_E_CLASSSTRING;
    const auto text = registry.stringValue(std::u16string(progId) + u"\\CLSID", u"");
    const auto guid = text ? guidFromText(*text) : std::nullopt;
    if (!guid)
        return CO_E_CLASSSTRING;
    // Written only on success; failures leave `clsid` untouched.
    clsid = *guid;
    return S_OK;
}

} // namespace com
