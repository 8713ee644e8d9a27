#include "dragdrop/CancellableContentsFetch.h"

#include "dragdrop/DropServices.h"
#include "operations/CancellableStream.h"
#include "operations/LocalFileStream.h"
#include "operations/PhoneRead.h"
#include "phone/FailureReport.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/PhonePaths.h"
#include "phone/StringTable.h"
#include "platform/com/ComError.h"
#include "views/WaitDialog.h"

#include <string>
#include <vector>

namespace dragdrop {
namespace {

using views::CWaitDialog;

void tellCancelled(DropServices& control, const CFileEntries& files, std::size_t firstNotCopied,
                   const DragCancelState& state)
{
    std::vector<std::u16string> notCopied;
    for (std::size_t index = firstNotCopied; index < files.size(); ++index)
        notCopied.push_back(phone::nameOfPhonePath(std::u16string(files[index].path().view()), control.optionMask()));
    phone::tellCancelled(control, phone::IDS_DRAG_OUT_CANCELLED, state.fetched, files.size(), notCopied);
}

} // namespace

com::HRESULT fetchContentsCancellably(DropServices& control, phone::IPhoneFileSystem* fileSystem,
    const CFileEntries& files, const com::FORMATETC& request, com::STGMEDIUM& medium, DragCancelState& state)
{
    if (request.lindex < 0 || static_cast<std::size_t>(request.lindex) >= files.size())
        return com::DV_E_LINDEX;
    // The person stopped this drag: its other files are not fetched.
    if (state.cancelled)
        return com::E_ABORT;
    const auto index = static_cast<std::size_t>(request.lindex);
    // A copy: the messages dispatched during the fetch may start another drag, which replaces the files.
    const std::u16string path(files[index].path().view());

    const com::ComPtr<com::IStream> memory = operations::makeMemoryStream();
    if (!memory)
        return com::E_OUTOFMEMORY;
    CWaitDialog wait(control.desktop(), control.controlWindow());
    wait.offerCancel();
    wait.Open(control.showTransferAnimation() ? CWaitDialog::animateRead : CWaitDialog::noAnimation,
              phone::IDS_WAIT_TITLE, phone::nameOfPhonePath(path, control.optionMask()),
              phone::IDS_WAIT_COPYING_FROM_PHONE, CWaitDialog::Display::now,
              control.showTransferProgressBar() ? CWaitDialog::ProgressBar::shown : CWaitDialog::ProgressBar::hidden);
    const auto through = com::make<operations::CancellableStream>(memory, wait.cancel());
    try {
        wait.SetProgressTotal(phone::getFileInfo(fileSystem, path).size);
        (void)operations::readPhoneFile(fileSystem, path, through.get(), &wait);
    } catch (const com::_com_error& error) {
        wait.Close();
        if (!through->cancelled())
            return error.Error();
        state.cancelled = true;
        tellCancelled(control, files, index, state);
        return com::E_ABORT;
    }
    wait.Close();
    // Receivers read from the position they are handed, so they get it at the start.
    if (const com::HRESULT hr = memory->Seek(com::LARGE_INTEGER{0}, com::STREAM_SEEK_SET, nullptr); com::FAILED(hr))
        return hr;
    ++state.fetched;
    // A press after the file's last byte came too late for it; the drag stops before its next file.
    if (wait.cancelRequested() && index + 1 < files.size()) {
        state.cancelled = true;
        tellCancelled(control, files, index + 1, state);
    }
    medium.tymed = com::TYMED_ISTREAM;
    medium.pstm = com::ComPtr<com::IStream>(memory).detach();
    medium.pUnkForRelease = nullptr;
    return com::S_OK;
}

} // namespace dragdrop
