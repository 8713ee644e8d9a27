/*
 * Builds the dialog from its template and exchanges both paths with their edits, each under the
 * same length limit.
 */
#include "operations/CreateLinkDialog.h"

#include "operations/CreateLinkTemplate.h"
#include "operations/TextLimit.h"
#include "platform/ui/DataExchange.h"

namespace operations {

CCreateLinkDialog::CCreateLinkDialog(desktop::Desktop& desktop) : Dialog(desktop, createLinkTemplate()) {}

void CCreateLinkDialog::DoDataExchange(ui::DataExchange& exchange)
{
    exchange.text(IDC_NEW_LINK_PATH, linkPath_);
    // Each limit comes right after the exchange of its own edit, so it checks the text just read.
    limitText(exchange, IDC_NEW_LINK_PATH, linkPath_, maxPath);
    exchange.text(IDC_EXISTING_PATH, existingPath_);
    limitText(exchange, IDC_EXISTING_PATH, existingPath_, maxPath);
}

} // namespace operations
