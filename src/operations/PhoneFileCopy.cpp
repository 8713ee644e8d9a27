#include "operations/PhoneFileCopy.h"

#include "operations/LastStatusText.h"
#include "operations/OperationServices.h"
#include "operations/PhoneRead.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhonePaths.h"
#include "phone/ResultCodes.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/com/GlobalMemory.h"
#include "platform/shell/ReplacementFile.h"
#include "views/WaitDialog.h"

#include <memory>
#include <new>

namespace operations {
namespace {

// The stream's own block, freed with the stream. Null when memory ran out.
com::ComPtr<com::IStream> memoryStream()
{
    com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 0);
    if (!block)
        return {};
    com::ComPtr<com::IStream> stream;
    if (com::FAILED(com::CreateStreamOnHGlobal(block, win::TRUE, stream.put()))) {
        com::GlobalFree(block);
        return {};
    }
    return stream;
}

// Up to `count` bytes from the stream's position; fewer only when the stream has no more.
std::size_t readStream(com::IStream& stream, unsigned char* buffer, std::size_t count)
{
    std::size_t total = 0;
    while (total < count) {
        com::ULONG read = 0;
        const com::HRESULT hr = stream.Read(buffer + total, static_cast<com::ULONG>(count - total), &read);
        if (com::FAILED(hr) || read == 0)
            break;
        total += read;
    }
    return total;
}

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

    // A stream that cannot be made on its block is reported as the block's own failure: both mean that
    // memory ran out.
    com::ComPtr<com::IStream> stream = memoryStream();
    if (!stream) {
        status.set(control, phone::loadString(phone::IDS_HEAP_ALLOCATION_FAILED));
        return win::FALSE;
    }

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
        stream = nullptr;
        const std::u16string text = phone::formatFailureMessage(phone::IDS_READ_FILE_FAILED, error.Error(), path);
        status.setPhoneFailure(control, text, error.Error());
        phone::showMessage(control, text);
        return win::FALSE;
    }

    shell::ReplacementFile file(localPath, placement);
    if (!file.isOpen())
        return reportLocalFileNotCreated(control, status, localPath);

    // The phone leaves the stream's position at the first byte: it is read from there, without a seek.
    const auto size = static_cast<std::size_t>(count < 0 ? 0 : count);
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size == 0 ? 1 : size]);
    if (!buffer) {
        status.set(control, phone::loadString(phone::IDS_HEAP_ALLOCATION_FAILED));
        return win::FALSE;
    }
    if (count < 0 || readStream(*stream, buffer.get(), size) < size)
        return fail(phone::IDS_READ_PHONE_STREAM_FAILED, {});
    stream = nullptr; // its block goes before the file is written, as the whole file is in the buffer now

    if (!file.write(buffer.get(), size) || !file.commit())
        return fail(phone::IDS_WRITE_LOCAL_FILE_FAILED, localPath);

    status.set(control, phone::loadString(phone::IDS_READ_SUCCEEDED));
    return win::TRUE;
}

} // namespace operations
