#include "operations/NewFile.h"

#include "operations/OfflineMode.h"
#include "operations/OperationServices.h"
#include "operations/WaitCursorScope.h"
#include "operations/WriteFileDialog.h"
#include "phone/FailureReport.h"
#include "phone/MessageFormat.h"
#include "phone/OptionMask.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "platform/com/Stream.h"
#include "platform/ui/MessageBox.h"
#include "views/KIVListCtrl.h"
#include "views/WaitDialog.h"
#include "Mem/RefCount.h"
#include "System/Io/File.h"
#include "System/Io/HostPath.h"
#include "exceptions/Exception.h"

#include <cstdio>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <optional>

namespace operations {
namespace {

using views::CWaitDialog;

void showLocalFailure(OperationServices& control, com::UINT messageId, const std::u16string& localFile = {})
{
    const std::u16string text = phone::loadString(messageId);
    phone::showMessage(control, localFile.empty() ? text : phone::formatMessage(text, {localFile}),
        ui::MB_ICONEXCLAMATION);
}

// The default phone path: the target directory's, between slashes.
std::u16string defaultPhonePath(OperationServices& control)
{
    const views::CDirContents* target = control.targetDirectory();
    const std::u16string directory = target ? target->path() : std::u16string();
    return directory.empty() ? u"/" : u"/" + directory + u"/";
}

std::uint32_t phoneTimeFor(const CWriteFileDialog& dialog, const PcClock& clock)
{
    switch (dialog.dateOption()) {
    case CWriteFileDialog::dateUsePc: return phoneTimeNow(clock);
    case CWriteFileDialog::dateCustom: return phoneTimeOfLocal(dialog.customMoment(), clock);
    default: return 0; // the phone's own date
    }
}

// A memory stream that frees its block when released. Null when memory ran out; the block is freed then
// too.
com::ComPtr<com::IStream> makeMemoryStream()
{
    const com::HGLOBAL block = com::GlobalAlloc(com::GMEM_MOVEABLE, 0);
    if (!block)
        return {};
    com::ComPtr<com::IStream> stream;
    if (com::FAILED(com::CreateStreamOnHGlobal(block, win::TRUE, stream.put()))) {
        // No stream took the block: it is still ours.
        (void)com::GlobalFree(block);
        return {};
    }
    return stream;
}

enum class LoadResult { loaded, cannotRead, tooLarge, outOfMemory };

// Copies the local file into the stream through one buffer of its size, which is freed before this
// returns. The size is the file's length, which must fit the phone's 32 bits.
LoadResult loadLocalFile(const std::u16string& localFile, com::IStream& stream, std::uint32_t& size)
{
    try {
        // A folder opens for reading on the host, but it is no file to send.
        const std::optional<std::string> host = System::Io::hostPath(localFile);
        std::error_code error;
        if (host && std::filesystem::is_directory(*host, error))
            return LoadResult::cannotRead;

        const Rc::Pointer<System::Io::File> file = Rc::Heap<System::Io::File>::create();
        file->open(System::Io::PcPath(localFile), System::Io::openExisting, System::Io::readAccess,
            System::Io::shareRead, 0);
        const std::int64_t length = file->seek(0, SEEK_END);
        file->seek(0, SEEK_SET);
        if (length > std::numeric_limits<std::uint32_t>::max())
            return LoadResult::tooLarge;
        size = static_cast<std::uint32_t>(length);

        std::unique_ptr<unsigned char[]> buffer;
        try {
            buffer = std::make_unique_for_overwrite<unsigned char[]>(size);
        } catch (const std::bad_alloc&) {
            return LoadResult::outOfMemory;
        }
        if (file->read(buffer.get(), size) != size)
            return LoadResult::cannotRead;
        com::ULONG written = 0;
        const com::HRESULT hr = stream.Write(buffer.get(), size, &written);
        if (com::FAILED(hr) || written < size)
            return LoadResult::outOfMemory;
        file->close();
        return LoadResult::loaded;
    } catch (const Lang::Exception&) {
        return LoadResult::cannotRead;
    }
}

} // namespace

bool NewFile(OperationServices& control, const PcClock& clock)
{
    control.raiseDebugMessage(
        phone::formatMessage(phone::loadString(phone::IDS_BEGINNING_OPERATION), {std::u16string_view(u"NewFile")}));
    if (!control.writeAllowed(true))
        return false;

    CWriteFileDialog dialog(control.desktop(), clock);
    dialog.setPhonePath(defaultPhonePath(control));
    dialog.setDateOption(CWriteFileDialog::dateUsePc);
    if (dialog.DoModal() != ui::IDOK)
        return true;

    const std::u16string localFile = dialog.localFile();
    const std::u16string phonePath = phone::normalisePhonePath(dialog.phonePath(), control.optionMask());

    const com::ComPtr<com::IStream> stream = makeMemoryStream();
    if (!stream) {
        showLocalFailure(control, phone::IDS_INTERNAL_ERROR);
        return false;
    }
    std::uint32_t size = 0;
    switch (loadLocalFile(localFile, *stream, size)) {
    case LoadResult::loaded: break;
    case LoadResult::cannotRead: showLocalFailure(control, phone::IDS_OPEN_LOCAL_FILE_FAILED, localFile); return false;
    case LoadResult::tooLarge: showLocalFailure(control, phone::IDS_LOCAL_FILE_TOO_LARGE, localFile); return false;
    case LoadResult::outOfMemory: showLocalFailure(control, phone::IDS_INTERNAL_ERROR); return false;
    }

    const phone::PhoneFileAttributes attributes = dialog.attributes();
    const std::uint32_t phoneTime = phoneTimeFor(dialog, clock);

    if (!EnsureOffline(control))
        return false;

    {
        WaitCursorScope waiting(control);
        CWaitDialog wait(control.desktop(), control.controlWindow());
        wait.Open(CWaitDialog::animateWrite, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
            phone::IDS_WAIT_WRITING_TO_PHONE, CWaitDialog::Display::now, CWaitDialog::ProgressBar::hidden);
        try {
            // The stream stays at its end: the phone reads it from the start on its own.
            phone::writeFile(control.currentFileSystem().get(), phonePath, dialog.overwriteAllowed() != 0,
                attributes.word(), stream.get());
            control.raiseDebugMessage(phone::loadString(phone::IDS_FILE_SYSTEM_UPDATED));
        } catch (const com::_com_error& error) {
            wait.Close();
            waiting.end();
            phone::reportPhoneFailure(control, phone::IDS_WRITE_FILE_FAILED, error.Error(), phonePath);
            return false;
        }
    }

    control.list().addOrUpdateFileRow(phonePath, attributes, phoneTime, size, false);

    if (phoneTime != 0) {
        WaitCursorScope waiting(control);
        CWaitDialog wait(control.desktop(), control.controlWindow());
        wait.Open(CWaitDialog::animateWrite, phone::IDS_WAIT_TITLE, phone::IDS_WAIT_HEADING,
            phone::IDS_WAIT_SETTING_ATTRIBUTES, CWaitDialog::Display::now, CWaitDialog::ProgressBar::hidden);
        try {
            phone::setFileInfo(control.currentFileSystem().get(), phonePath, attributes.word(), phoneTime);
        } catch (const com::_com_error& error) {
            wait.Close();
            waiting.end();
            phone::reportPhoneFailure(control, phone::IDS_SET_CREATION_DATE_FAILED, error.Error(), phonePath,
                ui::MB_ICONEXCLAMATION);
            return false;
        }
    }
    return true;
}

} // namespace operations
