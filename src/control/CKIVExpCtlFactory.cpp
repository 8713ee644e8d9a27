/*
 * Creates the control for COM clients and writes the registry entries through which they find it.
 * Registration starts with the entries common to the module's factories, then adds the control's
 * own below its class key and its ProgID. Numbers go in as decimal text, and the version and
 * library id come from the type library itself, so the entries agree with it.
 */
#include "control/CKIVExpCtlFactory.h"

#include "control/KIVExpIds.h"
#include "control/TypeLibrary.h"
#include "phone/StringTable.h"
#include "platform/com/GuidText.h"

#include <string>

namespace control {
namespace {

std::u16string decimal(std::uint32_t value)
{
    std::u16string text;
    for (const char c : std::to_string(value))
        text += static_cast<char16_t>(c);
    return text;
}

} // namespace

CKIVExpCtl::CKIVExpCtlFactory::CKIVExpCtlFactory(com::ModuleUsage& usage)
    : ObjectFactory(usage, CLSID_KIVExp, kProgId)
{
}

com::ComPtr<com::IUnknown> CKIVExpCtl::CKIVExpCtlFactory::createObject()
{
    // The reference is handed over, not copied: detach gives it up and attach takes it without
    // counting again. The cast passes through IDispatch to pick one IUnknown among the control's
    // interface bases.
    com::ComPtr<CKIVExpCtl> control = com::make<CKIVExpCtl>();
    com::ComPtr<com::IUnknown> object;
    object.attach(static_cast<com::IUnknown*>(static_cast<com::IDispatch*>(control.detach())));
    return object;
}

// Beside the common entries: Control and Insertable mark it for containers' insert dialogs, MiscStatus
// holds the default aspect's status (the aspect being DVASPECT_CONTENT, 1), Version and TypeLib name the
// library that describes it.
void CKIVExpCtl::CKIVExpCtlFactory::registerClass(com::Registry& registry, std::u16string_view moduleFile) const
{
    const std::u16string typeName = phone::loadString(kTypeNameString);
    registerCommonEntries(registry, moduleFile, typeName);
    const std::u16string key = clsidKey();
    const TypeLibrary& library = kivExpTypeLibrary();
    // The value is the module's path, a comma and the bitmap's id, as in "module, 1".
    registry.setString(key + u"\\ToolboxBitmap32", u"", std::u16string(moduleFile) + u", " + decimal(kToolboxBitmap));
    registry.createKey(key + u"\\Control");
    registry.createKey(key + u"\\Insertable");
    registry.setString(key + u"\\MiscStatus", u"", u"0");
    // 0x20191 is written as "131473".
    registry.setString(key + u"\\MiscStatus\\1", u"", decimal(kMiscStatus));
    registry.setString(key + u"\\TypeLib", u"", com::guidText(library.libid));
    // Major version 1 and minor version 0 give "1.0".
    registry.setString(key + u"\\Version", u"", decimal(library.majorVersion) + u'.' + decimal(library.minorVersion));
    registry.createKey(progId() + u"\\Insertable");
}

void CKIVExpCtl::CKIVExpCtlFactory::unregisterClass(com::Registry& registry) const
{
    unregisterCommonEntries(registry);
}

} // namespace control
