#pragma once

#include "phone/CopyWorkerThreadData.h"
#include "phone/IPhoneFileSystem.h"
#include "phone/IPhoneFileSystem2.h"
#include "phone/TransferProgress.h"
#include "phone/WorkerThread.h"
#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"

#include <optional>

namespace phone {

// Runs one ReadFile or WriteFile of the phone on a worker thread of its own while the calling thread
// keeps its messages flowing (all but mouse clicks) and moves the wait dialog's bar every 500 ms. The
// calling thread must be in an apartment and have a message queue. The call ends early only when its
// stream refuses the bytes (a cancelled transfer).
//
// Both answer false when the call could not be moved to a worker (marshalling or the thread's start
// failed): nothing reached the phone, and the caller makes the call itself. True when it ran and
// succeeded. When it ran and failed, its HRESULT is raised as _com_error, without error information.
class CKivWorker {
public:
    virtual ~CKivWorker() = default;

    // `waitDialog` may be null: then no progress is shown. `count` receives what ReadFile answers.
    [[nodiscard]] bool ReadOnWorker(com::ComPtr<IPhoneFileSystem> fileSystem, const com::Bstr& path,
                                    com::LONG& count, com::ComPtr<com::IStream> stream,
                                    TransferProgress* waitDialog);
    // `stream` holds the whole file. The drops write the attribute word 0x000100FF; Write File to Phone,
    // when it runs here, the one the person chose.
    [[nodiscard]] bool WriteOnWorker(com::ComPtr<IPhoneFileSystem> fileSystem, const com::Bstr& path,
                                     bool overwrite, com::ComPtr<com::IStream> stream,
                                     TransferProgress* waitDialog, com::ULONG attributes = 0x000100FF);

protected:
    // Makes the worker thread, running at once; one that is not joinable stands for a failed start.
    virtual std::thread startThread(WorkerThread::Procedure procedure);

private:
    using WorkerProc = void (*)(CopyWorkerThreadData& block);

    static bool marshal(CopyWorkerThreadData& block, IPhoneFileSystem* fileSystem, com::IStream* stream);
    bool runOnWorker(CopyWorkerThreadData& block, IPhoneFileSystem* fileSystem, TransferProgress* waitDialog,
                     WorkerProc procedure);
    static void raiseFailure(const CopyWorkerThreadData& block);

    static void ReadWorkerProc(CopyWorkerThreadData& block);
    static void WriteWorkerProc(CopyWorkerThreadData& block);

    // `worker` is held at its start until the phone's progress count has been restarted.
    static void WaitForWorker(CopyWorkerThreadData& block, IPhoneFileSystem* fileSystem,
                              TransferProgress* waitDialog, WorkerThread& worker);
    static void ShowTransferProgress(IPhoneFileSystem2* progress, TransferProgress* waitDialog);
    // A WM_QUIT taken from the queue is kept in `quit`, for posting again when the wait is over.
    // A left click on the wait dialog's Cancel button is handed to the dialog; every other click is lost.
    static void PumpWaitMessages(std::optional<int>& quit, TransferProgress* waitDialog);
};

} // namespace phone
