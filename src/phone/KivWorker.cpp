#include "phone/KivWorker.h"

#include "phone/PhoneCall.h"
#include "phone/WorkerWakeMask.h"
#include "platform/com/Apartment.h"
#include "platform/com/ComError.h"
#include "platform/com/Marshal.h"
#include "platform/win/Cursor.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Synchronization.h"

namespace phone {

namespace {

constexpr com::LONG kProgressPeriodMs = 500;

// The person cannot click the control, its windows' title bars or close boxes while a transfer runs:
// the left and right non-client buttons and the client-area left button are lost. Right clicks in client
// areas still get through.
bool isDroppedClick(win::UINT message)
{
    return (message >= win::WM_NCLBUTTONDOWN && message <= win::WM_NCRBUTTONDBLCLK) ||
        (message >= win::WM_LBUTTONDOWN && message <= win::WM_LBUTTONDBLCLK);
}

// Takes the interfaces out of their packets in the worker's own apartment, makes the one phone call and
// leaves its outcome in the block; the event is the last thing the worker touches.
template <class Call>
void runWorkerCall(CopyWorkerThreadData& block, Call call)
{
    const com::HRESULT apartment = com::CoInitialize(nullptr);
    {
        com::ComPtr<com::IStream> stream;
        com::ComPtr<IPhoneFileSystem> fileSystem;
        // A failed unmarshal leaves the pointer empty; the packet is released either way.
        (void)com::CoGetInterfaceAndReleaseStream(block.streamPacket.detach(), com::IID_IStream, stream.putVoid());
        (void)com::CoGetInterfaceAndReleaseStream(block.fileSystemPacket.detach(), IPhoneFileSystem::iid,
                                                  fileSystem.putVoid());
        try {
            call(required(fileSystem.get()), stream.get());
        } catch (const com::_com_error& error) {
            block.result = error.Error();
        } catch (...) {
            block.result = com::E_FAIL;
        }
    }
    if (com::SUCCEEDED(apartment))
        com::CoUninitialize();
    (void)win::SetEvent(block.doneEvent.get());
}

} // namespace

bool CKivWorker::ReadOnWorker(com::ComPtr<IPhoneFileSystem> fileSystem, const com::Bstr& path, com::LONG& count,
                              com::ComPtr<com::IStream> stream, TransferProgress* waitDialog)
{
    CopyWorkerThreadData block;
    if (!marshal(block, fileSystem.get(), stream.get()))
        return false;
    block.path = path;
    if (!runOnWorker(block, fileSystem.get(), waitDialog, &ReadWorkerProc))
        return false;
    count = block.count;
    raiseFailure(block);
    return true;
}

bool CKivWorker::WriteOnWorker(com::ComPtr<IPhoneFileSystem> fileSystem, const com::Bstr& path, bool overwrite,
                               com::ComPtr<com::IStream> stream, TransferProgress* waitDialog,
                               com::ULONG attributes)
{
    CopyWorkerThreadData block;
    if (!marshal(block, fileSystem.get(), stream.get()))
        return false;
    block.path = path;
    block.overwrite = overwrite;
    block.attributes = attributes;
    if (!runOnWorker(block, fileSystem.get(), waitDialog, &WriteWorkerProc))
        return false;
    raiseFailure(block);
    return true;
}

std::thread CKivWorker::startThread(WorkerThread::Procedure procedure)
{
    return WorkerThread::start(std::move(procedure));
}

bool CKivWorker::marshal(CopyWorkerThreadData& block, IPhoneFileSystem* fileSystem, com::IStream* stream)
{
    if (!block.doneEvent) // nothing could ever end the wait
        return false;
    return com::SUCCEEDED(com::CoMarshalInterThreadInterfaceInStream(com::IID_IStream, stream,
                                                                     block.streamPacket.put())) &&
        com::SUCCEEDED(com::CoMarshalInterThreadInterfaceInStream(IPhoneFileSystem::iid, fileSystem,
                                                                  block.fileSystemPacket.put()));
}

bool CKivWorker::runOnWorker(CopyWorkerThreadData& block, IPhoneFileSystem* fileSystem,
                             TransferProgress* waitDialog, WorkerProc procedure)
{
    WorkerThread worker([&block, procedure] { procedure(block); },
                        [this](WorkerThread::Procedure start) { return startThread(std::move(start)); });
    if (!worker.started())
        return false;
    WaitForWorker(block, fileSystem, waitDialog, worker);
    return true;
}

void CKivWorker::raiseFailure(const CopyWorkerThreadData& block)
{
    if (com::FAILED(block.result))
        com::_com_raise_error(block.result);
}

void CKivWorker::ReadWorkerProc(CopyWorkerThreadData& block)
{
    runWorkerCall(block, [&block](IPhoneFileSystem& fileSystem, com::IStream* stream) {
        checked(fileSystem.ReadFile(block.path.get(), &block.count, stream));
    });
}

void CKivWorker::WriteWorkerProc(CopyWorkerThreadData& block)
{
    runWorkerCall(block, [&block](IPhoneFileSystem& fileSystem, com::IStream* stream) {
        checked(fileSystem.WriteFile(block.path.get(), block.overwrite ? 1 : 0, block.attributes, stream));
    });
}

void CKivWorker::WaitForWorker(CopyWorkerThreadData& block, IPhoneFileSystem* fileSystem,
                               TransferProgress* waitDialog, WorkerThread& worker)
{
    const win::UniqueHandle timer(win::CreateWaitableTimerW(nullptr, win::FALSE, nullptr));
    if (waitDialog) {
        const com::LARGE_INTEGER dueAtOnce{0};
        (void)win::SetWaitableTimer(timer.get(), &dueAtOnce, kProgressPeriodMs, nullptr, nullptr, win::FALSE);
    }

    // Progress is a courtesy: without the interface, or when it fails, the transfer goes on unseen.
    com::ComPtr<IPhoneFileSystem2> progress;
    if (fileSystem)
        (void)fileSystem->QueryInterface(IPhoneFileSystem2::iid, progress.putVoid());
    if (progress)
        (void)progress->SetProgress(0);
    // The worker starts moving bytes only now: a count restarted after its first bytes would end short
    // of the file's size.
    worker.release();

    std::optional<int> quit;
    const win::HANDLE handles[] = {block.doneEvent.get(), timer.get()};
    for (bool done = false; !done;) {
        switch (win::MsgWaitForMultipleObjects(2, handles, win::FALSE, win::INFINITE, kWorkerWakeMask)) {
        case win::WAIT_OBJECT_0:
            done = true;
            break;
        case win::WAIT_OBJECT_0 + 1:
            ShowTransferProgress(progress.get(), waitDialog);
            break;
        case win::WAIT_OBJECT_0 + 2:
            PumpWaitMessages(quit, waitDialog);
            break;
        default:
            break;
        }
    }
    // The bar ends on the final count, however short the transfer was.
    ShowTransferProgress(progress.get(), waitDialog);
    (void)win::CancelWaitableTimer(timer.get());
    if (quit)
        win::PostQuitMessage(*quit); // the host's loop must still see its quit request
}

void CKivWorker::ShowTransferProgress(IPhoneFileSystem2* progress, TransferProgress* waitDialog)
{
    if (!waitDialog || !progress)
        return;
    com::LONG value = 0;
    if (com::FAILED(progress->GetProgress(&value)))
        return;
    waitDialog->SetProgressPosition(static_cast<com::DWORD>(value));
}

void CKivWorker::PumpWaitMessages(std::optional<int>& quit, TransferProgress* waitDialog)
{
    win::MSG message;
    while (win::PeekMessageW(&message, nullptr, 0, 0, win::PM_NOREMOVE)) {
        if (isDroppedClick(message.message)) {
            // Filtered on its number, so that exactly the click seen goes.
            (void)win::GetMessageW(&message, nullptr, message.message, message.message);
            if (waitDialog)
                (void)waitDialog->takesClick(message);
        } else if (win::GetMessageW(&message, nullptr, 0, 0) == 0) {
            quit = static_cast<int>(message.wParam);
        } else {
            win::TranslateMessage(&message);
            win::DispatchMessageW(&message);
        }
        win::DoWaitCursor(0);
    }
}

} // namespace phone
