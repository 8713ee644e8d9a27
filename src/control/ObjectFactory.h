#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/IClassFactory.h"
#include "platform/com/Implements.h"
#include "platform/com/ModuleUsage.h"
#include "platform/com/Registry.h"

#include <string>
#include <string_view>

namespace control {

// The class factory of one of the module's classes: makes its objects and writes and removes its
// registry entries. A factory lives as long as the module.
class ObjectFactory : public com::Implements<com::IClassFactory> {
public:
    const com::CLSID& clsid() const noexcept { return clsid_; }
    const std::u16string& progId() const noexcept { return progId_; }

    [[nodiscard]] com::HRESULT CreateInstance(com::IUnknown* outer, const com::IID& iid, void** object) override;
    [[nodiscard]] com::HRESULT LockServer(com::BOOL lock) override;

    // Writes the class's entries; the module file is what InprocServer32 names.
    virtual void registerClass(com::Registry& registry, std::u16string_view moduleFile) const = 0;
    virtual void unregisterClass(com::Registry& registry) const = 0;

protected:
    ObjectFactory(com::ModuleUsage& usage, const com::CLSID& clsid, std::u16string progId);

    // A new object with its first reference.
    virtual com::ComPtr<com::IUnknown> createObject() = 0;

    std::u16string clsidKey() const;
    // CLSID\{clsid} with its type name, InprocServer32 (apartment threading) and ProgID; the ProgID key
    // with its type name and CLSID.
    void registerCommonEntries(com::Registry& registry, std::u16string_view moduleFile, std::u16string_view typeName) const;
    void unregisterCommonEntries(com::Registry& registry) const;

private:
    com::ModuleUsage& usage_;
    com::CLSID clsid_;
    std::u16string progId_;
};

} // namespace control
