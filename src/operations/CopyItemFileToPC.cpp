#include "operations/CopyItemFileToPC.h"

#include "operations/CopyItemFileDialog.h"
#include "operations/ItemDirectoryPath.h"
#include "operations/KeptDates.h"
#include "operations/OperationServices.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/PhoneFileSystem2Calls.h"
#include "phone/PhoneFileUtilityCalls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/shell/ModificationTime.h"
#include "platform/ui/MessageBox.h"
#include "Mem/RefCount.h"
#include "System/Io/File.h"
#include "System/Io/HostPath.h"
#include "exceptions/Exception.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <optional>

namespace operations {
namespace {

void showLocalFailure(OperationServices& control, com::UINT messageId, const std::u16string& localPath)
{
    phone::showMessage(control, phone::formatMessage(phone::loadString(messageId), {localPath}), ui::MB_ICONEXCLAMATION);
}

// Writes the bytes at the start of the open file and cuts whatever an older, longer file had beyond them.
bool replaceContents(System::Io::File& file, const std::u16string& localPath, const com::BYTE* bytes, std::size_t count)
{
    try {
        if (file.write(bytes, count) != count)
            return false;
        file.close();
    } catch (const Lang::Exception&) {
        return false;
    }
    const std::optional<std::string> host = System::Io::hostPath(localPath);
    if (!host)
        return false;
    std::error_code error;
    std::filesystem::resize_file(*host, count, error);
    return !error;
}

// The PC file a copy makes where there was none: removed again unless the copy got through, so that a
// failed copy leaves nothing behind. A file (or link) that was there is left to the copy.
class FileMadeByTheCopy {
public:
    explicit FileMadeByTheCopy(const std::u16string& localPath) : host_(System::Io::hostPath(localPath))
    {
        std::error_code error;
        if (host_ && std::filesystem::symlink_status(*host_, error).type() != std::filesystem::file_type::not_found)
            host_.reset();
    }
    ~FileMadeByTheCopy()
    {
        std::error_code ignored;
        if (host_)
            std::filesystem::remove(*host_, ignored);
    }
    FileMadeByTheCopy(const FileMadeByTheCopy&) = delete;
    FileMadeByTheCopy& operator=(const FileMadeByTheCopy&) = delete;

    void keep() { host_.reset(); }

private:
    std::optional<std::string> host_;
};

} // namespace

bool CopyItemFileToPC(OperationServices& control)
{
    control.raiseDebugMessage(phone::formatMessage(phone::loadString(phone::IDS_BEGINNING_OPERATION),
        {std::u16string_view(u"CopyItemFileToPC")}));

    CCopyItemFile dialog(control.desktop());
    dialog.setPhonePath(itemDirectoryPath(control));
    if (dialog.DoModal() != ui::IDOK)
        return true;
    const std::u16string path = phone::normalisePhonePath(dialog.phonePath(), control.optionMask());
    const std::u16string& localPath = dialog.localPath();

    com::ULONG size = 0;
    try {
        size = phone::getExtendedFileInfo(control.currentExtendedFileSystem().get(), path).size;
    } catch (const com::_com_error& error) {
        phone::reportPhoneFailure(control, phone::IDS_COPY_ITEM_FILE_FAILED, error.Error(), path);
        return false;
    }

    FileMadeByTheCopy made(localPath);
    const Rc::Pointer<System::Io::File> file = Rc::Heap<System::Io::File>::create();
    try {
        file->open(System::Io::PcPath(localPath), System::Io::openAlways, System::Io::readWriteAccess, 0, 0);
        file->flush();
    } catch (const Lang::Exception&) {
        showLocalFailure(control, phone::IDS_CREATE_LOCAL_FILE_FAILED, localPath);
        return false;
    }

    // The buffer holds the whole item as the phone sized it, and the phone is told exactly that room.
    std::unique_ptr<com::BYTE[]> buffer;
    try {
        if (size > static_cast<com::ULONG>(std::numeric_limits<com::LONG>::max()))
            throw std::bad_alloc();
        buffer = std::make_unique_for_overwrite<com::BYTE[]>(std::max<std::size_t>(size, 1));
    } catch (const std::bad_alloc&) {
        phone::showMessage(control, phone::loadString(phone::IDS_HEAP_ALLOCATION_FAILED));
        return false;
    }
    com::LONG count = static_cast<com::LONG>(size);
    try {
        if (phone::getItemFile(control.currentUtility().get(), path, count, buffer.get()) != com::S_OK)
            return false;
    } catch (const com::_com_error& error) {
        phone::reportPhoneFailure(control, phone::IDS_COPY_ITEM_FILE_FAILED, error.Error(), path);
        return false;
    }

    const std::size_t delivered = static_cast<std::size_t>(std::clamp<com::LONG>(count, 0, static_cast<com::LONG>(size)));
    if (!replaceContents(*file, localPath, buffer.get(), delivered)) {
        showLocalFailure(control, phone::IDS_WRITE_LOCAL_FILE_FAILED, localPath);
        return false;
    }
    made.keep();
    // The item's date, asked once its bytes are on the PC; without one the file keeps the copy's time.
    if (keepsDates(control)) {
        if (const std::optional<std::int64_t> modified = phoneModificationMoment(control, path, systemClock()))
            static_cast<void>(shell::setModificationTimeOf(localPath, *modified));
    }
    phone::showMessage(control, phone::loadString(phone::IDS_ITEM_FILE_TRANSFER_COMPLETE), 0);
    return true;
}

} // namespace operations
