/*
 * Asks whether to replace an existing file: the message is built beforehand, and DoDataExchange
 * ties it and the check box to their controls.
 */
#include "views/ConfirmDlg.h"

#include "phone/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/StaticCtrl.h"
#include "views/ViewResources.h"

namespace views {

CConfirmDlg::CConfirmDlg(desktop::Desktop& desktop) : Dialog(desktop, viewResources(), IDD_CONFIRM) {}

void CConfirmDlg::SetFile(const std::u16string& name)
{
    // Call this before the dialog opens, as the message reaches its control through
    // DoDataExchange.
    message_ = name + phone::loadString(phone::IDS_ALREADY_EXISTS_REPLACE);
}

ui::BOOL CConfirmDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    item<ui::StaticCtrl>(IDC_CONFIRM_ICON)->SetIcon(ui::IDI_WARNING);
    return win::TRUE;
}

void CConfirmDlg::DoDataExchange(ui::DataExchange& exchange)
{
    exchange.text(IDC_CONFIRM_MESSAGE, message_);
    exchange.check(IDC_ALWAYS_OVERWRITE, alwaysOverwrite_);
}

} // namespace views
