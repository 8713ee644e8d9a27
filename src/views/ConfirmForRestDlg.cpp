/*
 * Builds the text of an overwrite question in the constructor, so message() is ready before the
 * dialog is shown. The data exchange ties that text and the tick to their controls. The handlers
 * here read the tick back before they end the dialog, and leave it open when that fails.
 */
#include "views/ConfirmForRestDlg.h"

#include "phone/MessageFormat.h"
#include "phone/StringTable.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/StaticCtrl.h"
#include "views/EntryFormat.h"
#include "views/ViewResources.h"

namespace views {
namespace {

std::u16string sizeDigits(std::uint64_t size)
{
    // Plain digits without grouping, 1536 giving "1536"; they are ASCII, so widening char by char
    // is exact.
    const std::string digits = std::to_string(size);
    return std::u16string(digits.begin(), digits.end());
}

std::u16string dateText(const std::optional<std::int64_t>& modified)
{
    // Tests presence, not value: a time of 0 is still a known date.
    return modified ? localTimeText(*modified) : phone::loadString(phone::IDS_UNKNOWN_DATE_TIME);
}

} // namespace

CConfirmForRestDlg::CConfirmForRestDlg(desktop::Desktop& desktop, const std::u16string& path,
                                       const FileFacts& existing, const FileFacts& incoming, bool newerChoice)
    : Dialog(desktop, viewResources(), IDD_CONFIRM_FOR_REST), newerChoice_(newerChoice)
{
    const std::u16string existingSize = sizeDigits(existing.size);
    const std::u16string existingDate = dateText(existing.modified);
    const std::u16string incomingSize = sizeDigits(incoming.size);
    const std::u16string incomingDate = dateText(incoming.modified);
    // All five are strings, so a swapped pair would compile and show wrong facts.
    message_ = phone::formatMessage(phone::loadString(phone::IDS_REPLACE_WITH_NEW_FILE),
        {path, existingSize, existingDate, incomingSize, incomingDate});
    onClicked(IDC_ONLY_IF_NEWER, [this] {
        if (UpdateData(win::TRUE))
            EndDialog(IDC_ONLY_IF_NEWER);
    });
}

ui::BOOL CConfirmForRestDlg::OnInitDialog()
{
    Dialog::OnInitDialog();
    item<ui::StaticCtrl>(IDC_CONFIRM_ICON)->SetIcon(ui::IDI_WARNING);
    if (!newerChoice_)
        GetDlgItem(IDC_ONLY_IF_NEWER)->EnableWindow(win::FALSE);
    return win::TRUE;
}

void CConfirmForRestDlg::OnCancel()
{
    // A NO says with its tick whether it holds for the later files too.
    if (UpdateData(win::TRUE))
        EndDialog(ui::IDCANCEL);
}

// forRest_ follows the tick only once UpdateData(TRUE) has run this.
void CConfirmForRestDlg::DoDataExchange(ui::DataExchange& exchange)
{
    exchange.text(IDC_CONFIRM_MESSAGE, message_);
    exchange.check(IDC_ALWAYS_OVERWRITE, forRest_);
}

} // namespace views
