#include "operations/NewLink.h"

#include "operations/CreateLinkDialog.h"
#include "operations/CreationPath.h"
#include "operations/OfflineMode.h"
#include "operations/OperationServices.h"
#include "operations/WaitCursorScope.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/ui/MessageBox.h"
#include "views/EntryFormat.h"
#include "views/KIVListCtrl.h"
#include "views/KIVTreeCtrl.h"

#include <memory>

namespace operations {
namespace {

using views::CDirItem;

// A file system that cannot say whether it is extended is taken to have no links.
// The new link's record, from what the phone says of it. Values it did not give stay 0; the wait cursor
// goes before the person is told.
CDirItem describeLink(OperationServices& control, phone::IPhoneFileSystem2* extended, const std::u16string& linkPath,
    WaitCursorScope& waiting)
{
    phone::PhoneFileAttributes attributes = phone::PhoneFileAttributes::fromWord(0);
    views::PhoneStat stat{0, 0, 0, 0, 0, 0};
    try {
        attributes = phone::PhoneFileAttributes::fromWord(
            phone::getFileInfo(control.currentFileSystem().get(), linkPath).attributes);
        const phone::ExtendedFileInfo info = phone::getExtendedFileInfo(extended, linkPath);
        stat = {info.mode, info.size, info.linkCount, info.accessTime, info.modificationTime, info.statusChangeTime};
    } catch (const com::_com_error& error) {
        waiting.end();
        phone::reportPhoneFailure(control, phone::IDS_UNABLE_TO_GET_FILE_ATTRIBUTES, error.Error(), linkPath,
            ui::MB_ICONEXCLAMATION);
    }
    const com::LONG mask = control.optionMask();
    return CDirItem(views::kLink, phone::nameOfPhonePath(linkPath, mask), linkPath, attributes, stat);
}

// Appends the record to its directory's record, and a row for it to the list when the list shows that
// directory. A directory the tree does not know gets the link when it is next listed.
void listLink(OperationServices& control, CDirItem link)
{
    views::CKIVTreeCtrl& tree = control.tree();
    views::CDirContents* directory = tree.recordByPath(phone::parentOfPhonePath(link.path, control.optionMask()));
    if (!directory)
        return;
    const CDirItem& record = directory->append(std::make_unique<CDirItem>(std::move(link)));
    if (tree.recordOf(tree.GetSelectedItem()) != directory)
        return;

    // A link shows all its times and numbers, as in a listing.
    using namespace views::listColumns;
    views::CKIVListCtrl& list = control.list();
    const int row = list.InsertItem(list.GetItemCount(), record.name, views::images::kLink);
    list.SetItemText(row, kSize, views::sizeText(record.size));
    list.SetItemText(row, kType, views::typeText(record.type));
    list.SetItemText(row, kModified, views::timeText(record.timeC, record.timeOrigin));
    list.SetItemText(row, kAttributes, views::attributeText(record.attributes));
    list.SetItemText(row, kMode, views::modeText(record.mode));
    list.SetItemText(row, kLinks, views::linksText(record.links));
    list.SetItemText(row, kAccessed, views::timeText(record.timeB, record.timeOrigin));
    list.SetItemText(row, kStatusChange, views::timeText(record.timeA, record.timeAOrigin));
    list.SetItemData(row, reinterpret_cast<win::LPARAM>(&record));
}

} // namespace

bool NewLink(OperationServices& control)
{
    const com::ComPtr<phone::IPhoneFileSystem2> extended = control.currentExtendedFileSystem();
    if (!extended)
        return false;
    try {
        if (!phone::isExtendedFileSystem(extended.get()))
            return false;
    } catch (const com::_com_error& error) {
        // Nothing is shown for a phone without links, but a failure to ask is the host's to know.
        phone::tracePhoneFailure(control, phone::IDS_LINK_SUPPORT_UNKNOWN, error.Error());
        return false;
    }

    control.raiseDebugMessage(
        phone::formatMessage(phone::loadString(phone::IDS_BEGINNING_OPERATION), {std::u16string_view(u"NewLink")}));
    if (!control.writeAllowed(true))
        return false;

    CCreateLinkDialog dialog(control.desktop());
    dialog.setLinkPath(defaultCreationPath(control));
    if (dialog.DoModal() != ui::IDOK)
        return false;

    const std::u16string linkPath = phone::normalisePhonePath(dialog.linkPath(), control.optionMask());
    if (linkPath.empty())
        return true;
    if (!EnsureOffline(control))
        return false;

    WaitCursorScope waiting(control);
    try {
        phone::createLink(extended.get(), dialog.existingPath(), linkPath);
    } catch (const com::_com_error& error) {
        waiting.end();
        phone::reportPhoneFailure(control, phone::IDS_UNABLE_TO_SET_SYMBOLIC_LINK, error.Error(), linkPath);
        return false;
    }
    listLink(control, describeLink(control, extended.get(), linkPath, waiting));
    return true;
}

} // namespace operations
