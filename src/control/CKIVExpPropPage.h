#pragma once

#include "platform/com/Implements.h"
#include "platform/com/ModuleUsage.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/PropertyPage.h"

#include <memory>

namespace control {

// The control's property page: an empty child page that carries no settings. The COM object is what the
// host's property frame creates; the dialog it shows is made for the frame's desktop.
class CKIVExpPropPage final : public com::Implements<com::IUnknown> {
public:
    class CKIVExpPropPageFactory;

    static constexpr int kTemplateId = 200;

    explicit CKIVExpPropPage(com::ModuleUsage& usage);

    // Template 200: 250 x 62 dialog units, caption string 200, no controls.
    static ui::DialogTemplate dialogTemplate();
    static std::unique_ptr<ui::PropertyPage> makePage(desktop::Desktop& desktop);

private:
    com::ModuleUsage::ObjectToken moduleObject_;
};

} // namespace control
