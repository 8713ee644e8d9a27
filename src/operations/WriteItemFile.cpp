/*
 * Copies PC files to the phone as item files. Each file passes through the same steps: look for
 * the name on the phone, load the PC file whole into memory, make sure of offline mode, send the
 * bytes, then bring the list on screen up to date. Nothing is sent until the earlier steps have
 * passed. The result of one file tells the batch loop whether to go on, and a separate failure
 * code tells it whether the phone itself was the cause.
 */
#include "operations/WriteItemFile.h"

#include "operations/LocalFileRead.h"
#include "operations/OfflineMode.h"
#include "operations/OperationServices.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/PhoneFileAttributes.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "phone/PhoneNameEnumCalls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/ui/MessageBox.h"
#include "views/KIVListCtrl.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace operations {
namespace {

// The attributes a write without attributes leaves on the phone: the write dialog's defaults.
constexpr phone::PhoneFileAttributes kDefaultAttributes{};

void showLocalFailure(OperationServices& control, com::UINT messageId, const std::u16string& localPath)
{
    phone::showMessage(control, phone::formatMessage(phone::loadString(messageId), {localPath}), ui::MB_ICONEXCLAMATION);
}

// Whether the phone lists a file of this name in the item's directory. Listings may give bare names or
// names with their directory, so only the names are compared (exactly, case and all).
bool listedOnPhone(OperationServices& control, const std::u16string& directory, const std::u16string& name)
{
    // A com::_com_error thrown while listing is not caught here; WriteItemFile reports it.
    const com::ComPtr<phone::IPhoneNameEnum> names = phone::enumFiles(control.currentFileSystem().get(), directory);
    com::Bstr listed;
    while (phone::next(names.get(), listed)) {
        if (phone::nameOfPhonePath(listed.str(), control.optionMask()) == name)
            return true;
    }
    return false;
}

// Kept apart because the person gets a different message for each failure.
enum class LoadResult { loaded, cannotRead, tooLarge };

// The whole PC file, read through one buffer of its size.
LoadResult loadLocalFile(const std::u16string& localPath, std::vector<com::BYTE>& bytes)
{
    const LocalFileRead file(localPath);
    if (!file.opened())
        return LoadResult::cannotRead;
    // The size is later passed to the phone as a com::LONG, so 2,147,483,647 bytes is the most
    // that fits; one byte more would turn negative in the cast.
    if (file.length() > static_cast<std::uint64_t>(std::numeric_limits<com::LONG>::max()))
        return LoadResult::tooLarge;
    try {
        bytes.resize(static_cast<std::size_t>(file.length()));
    } catch (const std::bad_alloc&) {
        // A file within the limit can still be more than memory can hold, and is reported the same
        // way.
        return LoadResult::tooLarge;
    }
    // The buffer already has its full size when a read fails, so its contents count only with
    // `loaded`.
    return file.readAll(bytes.data(), bytes.size()) ? LoadResult::loaded : LoadResult::cannotRead;
}

} // namespace

// Works on a copy in which both separators become "/". For example, " C:\Data\a.itm" becomes
// "C:/Data/a.itm" and then "a.itm". A path that ends in a separator, or holds only spaces and
// separators, gives an empty name.
std::u16string itemNameOf(const std::u16string& localPath)
{
    std::u16string name = localPath;
    std::ranges::replace(name, u'\\', u'/');
    const std::size_t start = name.find_first_not_of(u" /");
    name.erase(0, start == std::u16string::npos ? name.size() : start);
    if (const std::size_t slash = name.rfind(u'/'); slash != std::u16string::npos)
        name.erase(0, slash + 1);
    return name;
}

bool WriteItemFile(OperationServices& control, const std::u16string& localPath, const std::u16string& phonePath,
    bool overwriteAllowed, com::HRESULT* phoneFailure)
{
    // Hands the failure to the caller, if it asked for it, and returns false so that a catch block
    // can report and leave in one statement.
    const auto failedOnThePhone = [&](com::HRESULT failure) {
        if (phoneFailure)
            *phoneFailure = failure;
        return false;
    };
    // Cleared first, so that a stop caused by the PC file is not taken for a failure of the phone.
    if (phoneFailure)
        *phoneFailure = com::S_OK;
    // The phone lists and stores normalised paths, and the list's records carry them too: the tests below
    // would never match the text as typed.
    const com::LONG options = control.optionMask();
    const std::u16string path = phone::normalisePhonePath(phonePath, options);
    const std::u16string directory = phone::parentOfPhonePath(path, options);

    bool present = false;
    try {
        present = listedOnPhone(control, directory, phone::nameOfPhonePath(path, options));
    } catch (const com::_com_error& error) {
        phone::reportPhoneFailure(control, phone::IDS_WRITE_ITEM_FILE_FAILED, error.Error(), path);
        return failedOnThePhone(error.Error());
    }
    // Checked before the PC file is read and before offline mode, so a skipped file costs neither.
    // Returning true lets the batch go on.
    if (present && !overwriteAllowed) {
        phone::showMessage(control,
            phone::formatMessage(phone::loadString(phone::IDS_ITEM_FILE_ALREADY_PRESENT), {itemNameOf(localPath)}), 0);
        return true;
    }

    std::vector<com::BYTE> bytes;
    switch (loadLocalFile(localPath, bytes)) {
    case LoadResult::loaded: break;
    case LoadResult::cannotRead: showLocalFailure(control, phone::IDS_OPEN_LOCAL_FILE_FAILED, localPath); return false;
    case LoadResult::tooLarge: showLocalFailure(control, phone::IDS_LOCAL_ITEM_FILE_TOO_LARGE, localPath); return false;
    }

    if (!EnsureOffline(control))
        return true;

    try {
        const com::HRESULT hr = phone::putItemFile(control.currentUtility().get(), path,
            static_cast<com::LONG>(bytes.size()), bytes.data());
        // A result other than S_OK that was not thrown stops the loop without a message, and
        // `phoneFailure` stays S_OK.
        if (hr != com::S_OK)
            return false;
    } catch (const com::_com_error& error) {
        phone::reportPhoneFailure(control, phone::IDS_WRITE_ITEM_FILE_FAILED, error.Error(), path);
        return failedOnThePhone(error.Error());
    }
    control.raiseDebugMessage(phone::loadString(phone::IDS_FILE_SYSTEM_UPDATED));

    // The old entry's row goes only now that the new item is on the phone: a write that failed leaves it.
    if (present) {
        views::CKIVListCtrl& list = control.list();
        // The row is removed only if the index lies within the list, since the phone may hold a
        // file that has no row.
        if (const int row = list.findRowByPath(path); row < list.GetItemCount())
            list.removeRow(row);
    }
    // The size fits 32 bits because loadLocalFile refused anything larger.
    control.list().addOrUpdateFileRow(path, kDefaultAttributes, 0, static_cast<std::uint32_t>(bytes.size()), true);
    control.repaint();
    return true;
}

bool WriteItemFiles(OperationServices& control, const std::vector<ItemFileCopy>& copies, bool overwriteAllowed)
{
    for (std::size_t index = 0; index < copies.size(); ++index) {
        com::HRESULT failure = com::S_OK;
        if (WriteItemFile(control, copies[index].localPath, copies[index].phonePath, overwriteAllowed, &failure))
            continue;
        // `failure` is fresh for each file, so it can only come from the one that stopped the
        // loop.
        if (phone::stopsWhenPhoneGone(control, failure)) {
            std::vector<std::u16string> copied;
            std::vector<std::u16string> notCopied;
            // The file that stopped the loop counts as not copied: with four files and a stop at
            // index 2, files 0 and 1 are copied, 2 and 3 are not.
            for (std::size_t file = 0; file < copies.size(); ++file)
                (file < index ? copied : notCopied).push_back(itemNameOf(copies[file].localPath));
            phone::tellStoppedWhenPhoneGone(control, phone::IDS_ITEM_FILES_STOPPED_PHONE_GONE, copied, notCopied);
        }
        return false;
    }
    return true;
}

} // namespace operations
