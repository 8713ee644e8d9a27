/*
 * Gives a page its default handlers on top of Dialog's data exchange: fields go to the controls
 * when the page is shown again and come back when it is left.
 */
#include "platform/ui/PropertyPage.h"

namespace ui {

PropertyPage::PropertyPage(desktop::Desktop& desktop, DialogTemplate dialogTemplate)
    : Dialog(desktop, std::move(dialogTemplate))
{
}

PropertyPage::PropertyPage(desktop::Desktop& desktop, const ResourceModule& module, int templateId)
    : Dialog(desktop, module, templateId)
{
}

BOOL PropertyPage::OnSetActive()
{
    if (activatedBefore_)
        UpdateData(win::FALSE);
    activatedBefore_ = true;
    return win::TRUE;
}

BOOL PropertyPage::OnKillActive()
{
    return UpdateData(win::TRUE);
}

BOOL PropertyPage::OnApply()
{
    // OnOK has no return value, so a page that must refuse OK overrides OnApply.
    OnOK();
    return win::TRUE;
}

void PropertyPage::OnReset()
{
    OnCancel();
}

void PropertyPage::OnOK() {}

void PropertyPage::OnCancel() {}

bool PropertyPage::createIn(win::HWND sheetWindow)
{
    created_ = CreateEmbedded(sheetWindow) != win::FALSE;
    return created_;
}

} // namespace ui
