#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Implements.h"
#include "platform/com/ModuleUsage.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/IPropertyPage.h"
#include "platform/ui/PropertyPage.h"

#include <memory>
#include <vector>

namespace control {

// The control's property page. It carries no settings; it shows the control's version. The COM object
// is what the host's property frame creates and drives through IPropertyPage; the dialog it shows is
// made for the frame's desktop, inside the window the frame activates it in.
class CKIVExpPropPage final : public com::Implements<ui::IPropertyPage> {
public:
    class CKIVExpPropPageFactory;

    static constexpr int kTemplateId = 200;
    static constexpr int kVersionText = 201;

    explicit CKIVExpPropPage(com::ModuleUsage& usage);
    ~CKIVExpPropPage() override;

    // Template 200: 250 x 62 dialog units, caption string 200, one static with the control's version
    // ("Version 1.0").
    static ui::DialogTemplate dialogTemplate();
    static std::unique_ptr<ui::PropertyPage> makePage(desktop::Desktop& desktop);

    com::HRESULT SetPageSite(ui::IPropertyPageSite* site) override;
    com::HRESULT Activate(win::HWND parent, const ui::RECT* position, com::BOOL modal) override;
    com::HRESULT Deactivate() override;
    com::HRESULT GetPageInfo(ui::PROPPAGEINFO* info) override;
    com::HRESULT SetObjects(com::ULONG count, com::IUnknown** objects) override;
    com::HRESULT Show(com::UINT command) override;
    com::HRESULT Move(const ui::RECT* position) override;
    // Nothing to change, so never dirty, and applying does nothing.
    com::HRESULT IsPageDirty() override { return com::S_FALSE; }
    com::HRESULT Apply() override { return com::S_OK; }
    com::HRESULT Help(const char16_t*) override { return com::E_NOTIMPL; }
    com::HRESULT TranslateAccelerator(const void*) override { return com::S_FALSE; }

    // The page's window while it is active; null otherwise.
    ui::PropertyPage* activePage() const noexcept { return page_.get(); }

private:
    com::ModuleUsage::ObjectToken moduleObject_;
    com::ComPtr<ui::IPropertyPageSite> site_;
    std::vector<com::ComPtr<com::IUnknown>> objects_;
    std::unique_ptr<ui::PropertyPage> page_;
};

} // namespace control
