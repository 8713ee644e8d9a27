/*
 * Carries whole files between a stream and the phone, with the same two steps for reading and
 * writing: CKivWorker is offered the call first, and if it does not take it, the call is made
 * directly on this thread. A wait dialog, when given, is wrapped in a WaitDialogProgress that
 * lives for the length of the call.
 */
#include "operations/PhoneRead.h"

#include "phone/KivWorker.h"
#include "phone/PhoneFileAttributes.h"
#include "phone/PhoneFileSystemCalls.h"
#include "phone/TransferProgress.h"
#include "views/WaitDialog.h"

namespace operations {
namespace {

// The runner moves the wait dialog's bar through this.
class WaitDialogProgress final : public phone::TransferProgress {
public:
    explicit WaitDialogProgress(views::CWaitDialog& dialog) : dialog_(dialog) {}
    void SetProgressPosition(com::DWORD position) override { dialog_.SetProgressPosition(position); }
    bool takesClick(const win::MSG& click) override { return dialog_.takesClick(click); }

private:
    views::CWaitDialog& dialog_;
};

} // namespace

com::LONG readPhoneFile(phone::IPhoneFileSystem* fileSystem, const std::u16string& path, com::IStream* stream,
                        views::CWaitDialog* waitDialog)
{
    // Declared before the worker, so it outlives it; the worker gets a bare pointer to it, or null
    // when there is no dialog.
    std::optional<WaitDialogProgress> progress;
    if (waitDialog)
        progress.emplace(*waitDialog);
    com::LONG count = 0;
    phone::CKivWorker worker;
    // False means that the call was not moved, not that the phone failed, so the direct call below
    // is the first attempt and not a repeat. It gets no progress object, and the bar does not move
    // during it.
    if (worker.ReadOnWorker(com::ComPtr<phone::IPhoneFileSystem>(fileSystem), com::Bstr(std::u16string_view(path)),
                            count, com::ComPtr<com::IStream>(stream), progress ? &*progress : nullptr))
        return count;
    return phone::readFile(fileSystem, path, stream);
}

void writePhoneFile(phone::IPhoneFileSystem* fileSystem, const std::u16string& path, com::IStream* stream,
                    views::CWaitDialog* waitDialog)
{
    // The flag and attribute word select the longer overload, which does the work.
    writePhoneFile(fileSystem, path, true, phone::PhoneFileAttributes{}.word(), stream, waitDialog);
}

void writePhoneFile(phone::IPhoneFileSystem* fileSystem, const std::u16string& path, bool overwrite,
                    com::ULONG attributes, com::IStream* stream, views::CWaitDialog* waitDialog)
{
    std::optional<WaitDialogProgress> progress;
    if (waitDialog)
        progress.emplace(*waitDialog);
    phone::CKivWorker worker;
    // As in reading, false leads to the direct call, which must receive the same overwrite flag
    // and attributes for the result not to depend on the thread used.
    if (worker.WriteOnWorker(com::ComPtr<phone::IPhoneFileSystem>(fileSystem), com::Bstr(std::u16string_view(path)),
                             overwrite, com::ComPtr<com::IStream>(stream), progress ? &*progress : nullptr,
                             attributes))
        return;
    phone::writeFile(fileSystem, path, overwrite, attributes, stream);
}

} // namespace operations
