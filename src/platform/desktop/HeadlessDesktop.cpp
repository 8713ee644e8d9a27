/*
 * Answers each request at once with a refusal or a cancellation and ignores window notifications,
 * holding no state between calls.
 */
#include "platform/desktop/HeadlessDesktop.h"

#include "platform/desktop/FileChooserRequest.h"
#include "platform/desktop/ShellExecuteRequest.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"

namespace desktop {

int HeadlessDesktop::messageBox(const std::u16string&, const std::u16string&, UINT flags)
{
    // The order matters: a Yes/No box has no Cancel and gets No, and a box with OK alone gets OK.
    for (const int result : {ui::IDCANCEL, ui::IDNO, ui::IDOK}) {
        if (ui::messageBoxOffers(flags, result))
            return result;
    }
    return ui::IDCANCEL;
}

UINT HeadlessDesktop::trackPopupMenu(const ui::Menu&, UINT, int, int)
{
    return 0;
}

void HeadlessDesktop::runModal(ui::Dialog& dialog)
{
    // Ends the dialog directly, so its Cancel handler does not run.
    dialog.EndDialog(ui::IDCANCEL);
}

void HeadlessDesktop::runPropertySheet(ui::PropertySheet& sheet)
{
    sheet.PressButton(ui::PSBTN_CANCEL);
}

void HeadlessDesktop::windowCreated(const ui::Dialog&) {}

void HeadlessDesktop::windowChanged(const ui::Dialog&, const ui::DialogChange&) {}

void HeadlessDesktop::windowDestroyed(const ui::Dialog&) {}

int HeadlessDesktop::shellExecute(const ShellExecuteRequest&)
{
    // The value is not above 32, so the caller reads it as a failed start.
    return SE_ERR_ACCESSDENIED;
}

FileChooserResult HeadlessDesktop::chooseFile(const FileChooserRequest&)
{
    return std::nullopt;
}

void HeadlessDesktop::beep(UINT) {}

com::DROPEFFECT HeadlessDesktop::doDragDrop(com::IDataObject&, com::DROPEFFECT, const ui::RECT*)
{
    return com::DROPEFFECT_NONE;
}

} // namespace desktop
