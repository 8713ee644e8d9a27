#include "operations/PhoneFileCopy.h"

#include "operations/KeptDates.h"
#include "operations/LastStatusText.h"
#include "operations/OperationServices.h"
#include "operations/PhoneRead.h"
#include "operations/WriteThroughStream.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhonePaths.h"
#include "phone/ResultCodes.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/shell/ReplacementFile.h"
#include "views/WaitDialog.h"

namespace operations {
namespace {

win::BOOL reportLocalFailure(OperationServices& control, LastStatusText& status, com::UINT messageId,
                             const std::u16string& subject)
{
    const std::u16string text = phone::formatMessage(phone::loadString(messageId), {subject});
    status.set(control, text);
    phone::showMessage(control, text);
    return win::FALSE;
}

} // namespace

win::BOOL reportLocalFileNotCreated(OperationServices& control, LastStatusText& status, const std::u16string& localPath)
{
    return reportLocalFailure(control, status, phone::IDS_CREATE_LOCAL_FILE_FAILED, localPath);
}

win::BOOL CopyPhoneFileToLocal(OperationServices& control, LastStatusText& status, const std::u16string& phonePath,
                               const std::u16string& localPath, shell::ReplacementFile::Placement placement,
                               views::CWaitDialog* waitDialog)
{
    const std::u16string path = phone::normalisePhonePath(phonePath, control.optionMask());
    const auto fail = [&](com::UINT messageId, const std::u16string& subject) {
        return reportLocalFailure(control, status, messageId, subject);
    };

    // The phone's bytes go on to the file that is to take the PC path's place as they arrive, so the file is
    // made before anything is asked of the phone, and the PC path keeps what it had until the last byte.
    // A stream that cannot be made is reported as memory running out.
    const com::ComPtr<WriteThroughStream> stream = WriteThroughStream::create(localPath, placement);
    if (!stream) {
        status.set(control, phone::loadString(phone::IDS_HEAP_ALLOCATION_FAILED));
        return win::FALSE;
    }
    if (!stream->fileOpen())
        return reportLocalFileNotCreated(control, status, localPath);
    if (waitDialog && waitDialog->cancel())
        stream->cancelWith(waitDialog->cancel());

    if (waitDialog) {
        com::DWORD total = 0;
        try {
            total = phone::getFileInfo(control.currentFileSystem().get(), path).size;
        } catch (const com::_com_error&) {
            // Without the size the bar just does not move.
        }
        waitDialog->SetProgressTotal(total);
    }

    com::LONG count = 0;
    try {
        count = readPhoneFile(control.currentFileSystem().get(), path, stream.get(), waitDialog);
    } catch (const com::_com_error& error) {
        const bool writeFailed = stream->writeFailed();
        const bool cancelled = stream->cancelled();
        stream->abandon();
        // The person stopped it: the PC path keeps what it had, and the command says what was not copied.
        if (cancelled)
            return win::FALSE;
        // The phone stopped because the PC file could not take its bytes: that is the failure to tell.
        if (writeFailed)
            return fail(phone::IDS_WRITE_LOCAL_FILE_FAILED, localPath);
        const std::u16string text = phone::formatFailureMessage(phone::IDS_READ_FILE_FAILED, error.Error(), path);
        status.setPhoneFailure(control, text, error.Error());
        phone::showMessage(control, text);
        return win::FALSE;
    }

    // Asked once the bytes are in, so the date is that of the file as copied.
    if (keepsDates(control)) {
        if (const std::optional<std::int64_t> modified = phoneModificationMoment(control, path, systemClock()))
            stream->keepModificationTime(*modified);
    }

    switch (stream->finish(count)) {
    case WriteThroughStream::Outcome::placed: break;
    case WriteThroughStream::Outcome::fewerBytesThanCount: return fail(phone::IDS_READ_PHONE_STREAM_FAILED, {});
    case WriteThroughStream::Outcome::writeFailed: return fail(phone::IDS_WRITE_LOCAL_FILE_FAILED, localPath);
    }
    status.set(control, phone::loadString(phone::IDS_READ_SUCCEEDED));
    return win::TRUE;
}

} // namespace operations
