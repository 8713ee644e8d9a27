/*
 * Makes objects of one class for a host and keeps the registry entries the class shares with its
 * siblings. Derived factories supply createObject; CreateInstance adds the argument checks and
 * turns an allocation failure into a result code, since the exception must not cross the COM
 * boundary.
 */
#include "control/ObjectFactory.h"

#include "platform/com/GuidText.h"

#include <new>

namespace control {

ObjectFactory::ObjectFactory(com::ModuleUsage& usage, const com::CLSID& clsid, std::u16string progId)
    : usage_(usage), clsid_(clsid), progId_(std::move(progId))
{
}

com::HRESULT ObjectFactory::CreateInstance(com::IUnknown* outer, const com::IID& iid, void** object)
{
    if (!object)
        return com::E_POINTER;
    *object = nullptr;
    if (outer)
        return com::CLASS_E_NOAGGREGATION;
    try {
        // The local pointer drops its reference on return, so the caller keeps the one
        // QueryInterface adds, and a refused interface leaves no reference behind from here.
        const com::ComPtr<com::IUnknown> created = createObject();
        return created->QueryInterface(iid, object);
    } catch (const std::bad_alloc&) {
        return com::E_OUTOFMEMORY;
    }
}

com::HRESULT ObjectFactory::LockServer(com::BOOL lock)
{
    // Callers must pair their lock and unlock calls, because both act on the usage shared with the
    // module.
    if (lock)
        usage_.lock();
    else
        usage_.unlock();
    return com::S_OK;
}

std::u16string ObjectFactory::clsidKey() const { return u"CLSID\\" + com::guidText(clsid_); }

void ObjectFactory::registerCommonEntries(com::Registry& registry, std::u16string_view moduleFile,
                                          std::u16string_view typeName) const
{
    const std::u16string key = clsidKey();
    registry.setString(key, u"", typeName);
    registry.setString(key + u"\\InprocServer32", u"", moduleFile);
    registry.setString(key + u"\\InprocServer32", u"ThreadingModel", u"Apartment");
    registry.setString(key + u"\\ProgID", u"", progId_);
    registry.setString(progId_, u"", typeName);
    registry.setString(progId_ + u"\\CLSID", u"", com::guidText(clsid_));
}

void ObjectFactory::unregisterCommonEntries(com::Registry& registry) const
{
    registry.deleteKey(clsidKey());
    registry.deleteKey(progId_);
}

} // namespace control
