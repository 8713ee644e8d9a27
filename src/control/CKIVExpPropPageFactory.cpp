#include "control/CKIVExpPropPageFactory.h"

#include "control/KIVExpIds.h"
#include "phone/StringTable.h"

namespace control {

CKIVExpPropPage::CKIVExpPropPageFactory::CKIVExpPropPageFactory(com::ModuleUsage& usage)
    : ObjectFactory(usage, CLSID_KIVExpPropPage, kProgId), usage_(usage)
{
}

com::ComPtr<com::IUnknown> CKIVExpPropPage::CKIVExpPropPageFactory::createObject()
{
    return com::make<CKIVExpPropPage>(usage_);
}

// The ProgID is registered with the class so that a host can make the page by name as it does the control.
void CKIVExpPropPage::CKIVExpPropPageFactory::registerClass(com::Registry& registry, std::u16string_view moduleFile) const
{
    registerCommonEntries(registry, moduleFile, phone::loadString(kTypeNameString));
}

void CKIVExpPropPage::CKIVExpPropPageFactory::unregisterClass(com::Registry& registry) const
{
    unregisterCommonEntries(registry);
}

} // namespace control
