#include "operations/CreateDirDialog.h"

#include "operations/CreateDirTemplate.h"
#include "operations/TextLimit.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/EditCtrl.h"

namespace operations {

CCreateDirDialog::CCreateDirDialog(desktop::Desktop& desktop) : Dialog(desktop, createDirTemplate()) {}

ui::BOOL CCreateDirDialog::OnInitDialog()
{
    Dialog::OnInitDialog();
    GotoDlgCtrl(IDC_CREATE_DIR_PATH);
    if (auto* edit = item<ui::EditCtrl>(IDC_CREATE_DIR_PATH))
        edit->SetSel(-1, -1);
    // The focus is set: the framework must not move it to the first tab stop.
    return win::FALSE;
}

void CCreateDirDialog::DoDataExchange(ui::DataExchange& exchange)
{
    exchange.text(IDC_CREATE_DIR_PATH, path_);
    limitText(exchange, IDC_CREATE_DIR_PATH, path_, maxPath);
}

} // namespace operations
