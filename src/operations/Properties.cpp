#include "operations/Properties.h"

#include "operations/ApplyFileProperties.h"
#include "operations/FileAttributesPage.h"
#include "operations/FileInfoPage.h"
#include "operations/FileTimePage.h"
#include "operations/ListRowRefresh.h"
#include "operations/OperationServices.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/ui/ListView.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PropertySheet.h"
#include "views/KIVListCtrl.h"

#include <optional>

namespace operations {
namespace {

// A file system that cannot say is taken as one that is not extended, as the list takes it; the host hears
// why the sheet shows less.
bool isExtended(OperationServices& control, const std::u16string& path)
{
    const com::ComPtr<phone::IPhoneFileSystem2> fileSystem = control.currentExtendedFileSystem();
    if (!fileSystem)
        return false;
    try {
        return phone::isExtendedFileSystem(fileSystem.get());
    } catch (const com::_com_error& error) {
        phone::tracePhoneFailure(control, phone::IDS_PROPERTIES_EXTENDED_UNKNOWN, error.Error(), path);
        return false;
    }
}

// The link's target as the phone tells it. When it cannot, the person hears why (unless there is no
// utility to ask at all) and the page still shows everything else, with the target unknown.
std::u16string linkTarget(OperationServices& control, const std::u16string& linkPath)
{
    const com::ComPtr<phone::IPhoneFileUtility> utility = control.currentUtility();
    if (utility) {
        try {
            return phone::getLinkTarget(utility.get(), linkPath).str();
        } catch (const com::_com_error& error) {
            phone::reportPhoneFailure(control, phone::IDS_GET_LINK_TARGET_FAILED, error.Error(), linkPath);
        }
    }
    return phone::loadString(phone::IDS_LINK_TARGET_UNKNOWN);
}

// The phone time that goes with the attributes: the change date the person chose; otherwise the phone's
// own date, so that it stays as it is. A time A counted from the phone's origin is that date; one read
// from an extended file system is its status-change time from 1970 instead, so the phone is asked.
// Nothing when the phone cannot tell; the person has been told.
std::optional<std::uint32_t> phoneTimeToSend(OperationServices& control, const views::CDirItem& record,
    const CFileTimePage& timePage, const std::u16string& phonePath)
{
    if (timePage.chosenChangeTime())
        return timePage.chosenChangeTime();
    if (record.timeAOrigin == views::TimeOrigin::phone)
        return record.timeA;
    try {
        return phone::getFileInfo(control.currentFileSystem().get(), phonePath).phoneTime;
    } catch (const com::_com_error& error) {
        phone::reportPhoneFailure(control, phone::IDS_GET_FILE_ATTRIBUTES_FAILED, error.Error(), phonePath);
        return std::nullopt;
    }
}

// One entry's sheet. The pages work on a copy; the record takes the copy's attributes and time A only
// after the phone accepted them.
void showProperties(OperationServices& control, views::CDirItem& record, const PcClock& clock)
{
    const std::u16string target = record.type == views::kLink ? linkTarget(control, record.path) : std::u16string();
    views::CDirItem copy(record);
    const bool extended = isExtended(control, record.path);

    desktop::Desktop& desktop = control.desktop();
    CFileInfoPage infoPage(desktop, &copy, extended, target);
    CFileAttributesPage attributesPage(desktop, &copy);
    CFileTimePage timePage(desktop, &copy, extended, clock);
    ui::PropertySheet sheet(desktop, record.name + phone::loadString(phone::IDS_PROPERTIES_TITLE_SUFFIX), nullptr, 0);
    sheet.AddPage(infoPage);
    sheet.AddPage(attributesPage);
    sheet.AddPage(timePage);
    sheet.RemoveApplyButton();
    if (sheet.DoModal() != ui::IDOK || !control.writeAllowed(true))
        return;

    if (timePage.modifiedOrAccessedChosen())
        phone::showMessage(control, phone::loadString(phone::IDS_DATES_NOT_SENT), ui::MB_ICONINFORMATION);

    const std::u16string phonePath = phone::normalisePhonePath(copy.path, control.optionMask());
    const bool timeChanged = copy.timeA != record.timeA || copy.timeAOrigin != record.timeAOrigin;
    if (copy.attributes != record.attributes || timeChanged) {
        const std::optional<std::uint32_t> phoneTime = phoneTimeToSend(control, record, timePage, phonePath);
        if (phoneTime && ApplyFileProperties(control, phonePath, copy.attributes, *phoneTime)) {
            if (record.type != views::kLink)
                control.raiseDebugMessage(phone::loadString(phone::IDS_FILE_SYSTEM_UPDATED));
            record.attributes = copy.attributes;
            record.timeA = copy.timeA;
            record.timeAOrigin = copy.timeAOrigin;
        }
    }
    // The row may have moved with a sort, or gone with another directory's listing.
    if (const int row = control.list().rowOf(record); row >= 0)
        RefreshRow(control.list(), row, record, extended);
}

} // namespace

bool Properties(OperationServices& control, const PcClock& clock)
{
    control.raiseDebugMessage(
        phone::formatMessage(phone::loadString(phone::IDS_BEGINNING_OPERATION), {std::u16string_view(u"Properties")}));
    // The rows selected now are the ones shown, whatever the person selects or sorts while a sheet is
    // open. Nothing frees a record while the command runs.
    for (views::CDirItem* record : control.list().selectedRecords()) {
        if (record->type != views::kDirectory)
            showProperties(control, *record, clock);
    }
    return true;
}

} // namespace operations
