/*
 * Writes a PC file to the phone and decides whether a cancel may stop it. A target the phone
 * already holds is written from the plain stream, while a new one is read through a
 * CancellableStream that can break the write off. After such a break the partial file is deleted
 * from the phone, or shown in the list if the delete fails.
 */
#include "operations/CancellableWrite.h"

#include "operations/CancellableStream.h"
#include "operations/OperationServices.h"
#include "operations/PhoneRead.h"
#include "phone/FailureReport.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/ResultCodes.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "views/KIVListCtrl.h"
#include "views/WaitDialog.h"

namespace operations {
namespace {

// A phone may keep the bytes that came before the write broke off. They go, and the views keep showing
// no file; a phone that refuses the delete keeps a file the views then show as it is.
void removeCancelledFile(OperationServices& control, const std::u16string& path, com::ULONG attributes)
{
    phone::IPhoneFileSystem* fileSystem = control.currentFileSystem().get();
    try {
        phone::deleteFile(fileSystem, path);
    } catch (const com::_com_error& error) {
        // The phone kept nothing of the file, so there is nothing to delete and nothing to report.
        if (phone::saysNothingThere(error.Error()))
            return;
        phone::reportPhoneFailure(control, phone::IDS_DELETE_FILE_FAILED, error.Error(), path);
        try {
            // The size and time are asked from the phone, because the file left there may be
            // shorter than the source. If this fails too, no row is added; the failed delete has
            // already been reported.
            const phone::FileInfo left = phone::getFileInfo(fileSystem, path);
            control.list().addOrUpdateFileRow(path, phone::PhoneFileAttributes::fromWord(attributes), left.phoneTime,
                                              left.size, false);
        } catch (const com::_com_error&) {
        }
        return;
    }
    control.raiseDebugMessage(phone::loadString(phone::IDS_FILE_SYSTEM_UPDATED));
}

} // namespace

Target phoneTarget(phone::IPhoneFileSystem* fileSystem, const std::u16string& path)
{
    try {
        static_cast<void>(phone::getFileInfo(fileSystem, path));
        return Target::replacedFile;
    } catch (const com::_com_error& error) {
        // An error such as a lost connection does not prove the path is free, so it gives
        // replacedFile.
        return phone::saysNothingThere(error.Error()) ? Target::newFile : Target::replacedFile;
    }
}

WriteEnd writeCancellably(OperationServices& control, const std::u16string& path, bool overwrite,
                          com::ULONG attributes, com::IStream* file, views::CWaitDialog* waitDialog, Target target)
{
    phone::IPhoneFileSystem* fileSystem = control.currentFileSystem().get();
    // Without a dialog or a cancel object nobody can stop the write, so the target makes no
    // difference.
    if (!waitDialog || !waitDialog->cancel()) {
        writePhoneFile(fileSystem, path, overwrite, attributes, file, waitDialog);
        return WriteEnd::written;
    }
    if (target == Target::replacedFile) {
        waitDialog->SetCancelledText(phone::IDS_FINISHING_FILE);
        writePhoneFile(fileSystem, path, overwrite, attributes, file, waitDialog);
        return WriteEnd::written;
    }
    waitDialog->SetCancelledText(phone::IDS_CANCELLING_TRANSFER);
    const auto source = com::make<CancellableStream>(com::ComPtr<com::IStream>(file), waitDialog->cancel());
    try {
        writePhoneFile(fileSystem, path, overwrite, attributes, source.get(), waitDialog);
    } catch (const com::_com_error&) {
        // The test is whether the stream refused a call, not whether Cancel was pressed. A phone
        // failure with no refused call goes on to the caller, and the file is not deleted.
        if (!source->cancelled())
            throw;
        removeCancelledFile(control, path, attributes);
        return WriteEnd::cancelled;
    }
    // Also reached when the press came after the last read: the file is whole and counts as
    // written.
    return WriteEnd::written;
}

} // namespace operations
