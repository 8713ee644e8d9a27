/*
 * Runs the dialog that collects PC files, a phone directory and the overwrite choice. Browsing
 * extends both the visible text and the list of chosen paths, then reduces the phone path to its
 * directory. Fields and controls are kept in step through UpdateData, and OK closes the dialog
 * only when both texts are filled.
 */
#include "operations/WriteItemFileDialog.h"

#include "operations/ItemFileTemplates.h"
#include "operations/TextLimit.h"
#include "phone/StringTable.h"
#include "platform/desktop/Desktop.h"
#include "platform/shell/FileDialog.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageBox.h"

namespace operations {

CWriteItemFileDialog::CWriteItemFileDialog(desktop::Desktop& desktop) : Dialog(desktop, writeItemFileTemplate())
{
    onClicked(IDC_ITEM_BROWSE, [this] { onBrowse(); });
}

// "/a/b/x.itm" gives "/a/b/", and "x.itm" gives "/". A result passed in again comes out unchanged,
// so repeated browsing does not shorten the path.
std::u16string CWriteItemFileDialog::directoryOf(const std::u16string& path)
{
    const std::size_t start = path.find_first_not_of(u" /");
    std::u16string directory = start == std::u16string::npos ? std::u16string() : path.substr(start);
    const std::size_t slash = directory.rfind(u'/');
    directory.erase(slash == std::u16string::npos ? 0 : slash);
    return directory.empty() ? u"/" : u"/" + directory + u"/";
}

ui::BOOL CWriteItemFileDialog::OnInitDialog()
{
    // Set before the base class initialises the dialog, so the box can start ticked.
    overwriteAllowed_ = win::TRUE;
    return Dialog::OnInitDialog();
}

void CWriteItemFileDialog::DoDataExchange(ui::DataExchange& exchange)
{
    exchange.text(IDC_ITEM_FIRST_EDIT, localFiles_);
    exchange.text(IDC_ITEM_SECOND_EDIT, phonePath_);
    limitText(exchange, IDC_ITEM_SECOND_EDIT, phonePath_, maxPhonePath);
    exchange.check(IDC_ITEM_OVERWRITE_ALLOWED, overwriteAllowed_);
}

void CWriteItemFileDialog::OnOK()
{
    // If the exchange fails, the dialog stays open.
    if (!UpdateData(win::TRUE))
        return;
    if (localFiles_.empty()) {
        desktop().beep(ui::MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_ITEM_FIRST_EDIT);
        return;
    }
    if (phonePath_.empty()) {
        desktop().beep(ui::MB_ICONEXCLAMATION);
        GotoDlgCtrl(IDC_ITEM_SECOND_EDIT);
        return;
    }
    EndDialog(ui::IDOK);
}

void CWriteItemFileDialog::onBrowse()
{
    shell::CFileDialog chooser(desktop(), win::TRUE, {}, {},
        shell::OFN_ALLOWMULTISELECT | shell::OFN_FILEMUSTEXIST | shell::OFN_PATHMUSTEXIST,
        phone::loadString(phone::IDS_ALL_FILES_FILTER), hwnd());
    chooser.setTitle(phone::loadString(phone::IDS_SELECT_FILE_TO_WRITE));
    if (chooser.DoModal() != ui::IDOK)
        return;
    // Text and list grow together, each path preceded by a space in the text; cancelling the
    // chooser changes neither.
    for (const std::u16string& path : chooser.paths()) {
        localFiles_ += u" " + path;
        chosenFiles_.push_back(path);
    }
    // The new text goes in first; whatever the person typed into the phone path is then read back with it.
    UpdateData(win::FALSE);
    if (!UpdateData(win::TRUE))
        return;
    phonePath_ = directoryOf(phonePath_);
    UpdateData(win::FALSE);
}

} // namespace operations
