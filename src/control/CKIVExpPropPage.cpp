#include "control/CKIVExpPropPage.h"

#include "phone/StringTable.h"

namespace control {

CKIVExpPropPage::CKIVExpPropPage(com::ModuleUsage& usage) : moduleObject_(usage) {}

ui::DialogTemplate CKIVExpPropPage::dialogTemplate()
{
    return ui::DialogTemplate{
        .id = kTemplateId,
        .caption = phone::loadString(phone::IDS_PROPPAGE_CAPTION),
        .rect = ui::dialogRect(0, 0, 250, 62),
        .style = ui::WS_CHILD | ui::DS_SETFONT,
        .font = {},
        .controls = {},
    };
}

// Its data exchange binds nothing, so the framework's defaults are all the page needs.
std::unique_ptr<ui::PropertyPage> CKIVExpPropPage::makePage(desktop::Desktop& desktop)
{
    return std::make_unique<ui::PropertyPage>(desktop, dialogTemplate());
}

} // namespace control
