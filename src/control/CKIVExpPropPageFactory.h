/*
 * Declares the factory through which COM clients create the property page, by class id or by
 * ProgID.
 */
#pragma once

#include "control/CKIVExpPropPage.h"
#include "control/ObjectFactory.h"

namespace control {

// Makes CKIVExpPropPage and registers its class.
class CKIVExpPropPage::CKIVExpPropPageFactory final : public ObjectFactory {
public:
    static constexpr const char16_t* kProgId = u"KIVEXPCTRL.KIVExpPropPage.1";
    static constexpr com::UINT kTypeNameString = 2;

    explicit CKIVExpPropPageFactory(com::ModuleUsage& usage);

    void registerClass(com::Registry& registry, std::u16string_view moduleFile) const override;
    void unregisterClass(com::Registry& registry) const override;

protected:
    com::ComPtr<com::IUnknown> createObject() override;

private:
    // Passed to each page that createObject makes; held by reference, so the counter must outlive
    // this factory.
    com::ModuleUsage& usage_;
};

} // namespace control
