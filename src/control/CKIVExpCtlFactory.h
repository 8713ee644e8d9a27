#pragma once

#include "control/ControlResources.h"
#include "control/KIVExpCtl.h"
#include "control/ObjectFactory.h"

namespace control {

// Makes CKIVExpCtl and registers it as an insertable, apartment-threaded control with its toolbox
// bitmap, miscellaneous status and type library.
class CKIVExpCtl::CKIVExpCtlFactory final : public ObjectFactory {
public:
    static constexpr const char16_t* kProgId = u"KIVEXPCTRL.KIVExpCtrl.1";
    static constexpr com::UINT kTypeNameString = 1;
    static constexpr int kToolboxBitmap = IDB_TOOLBOX; // in the module's bitmaps (ControlResources)
    // Activate when visible, set client site first, inside-out, cannot link inside, recompose on resize.
    static constexpr com::DWORD kMiscStatus = 0x20191;

    explicit CKIVExpCtlFactory(com::ModuleUsage& usage);

    void registerClass(com::Registry& registry, std::u16string_view moduleFile) const override;
    void unregisterClass(com::Registry& registry) const override;

protected:
    com::ComPtr<com::IUnknown> createObject() override;
};

} // namespace control
