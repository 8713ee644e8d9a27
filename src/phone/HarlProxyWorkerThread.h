#pragma once

#include "phone/HarlProxyWorkerData.h"
#include "phone/WorkerThread.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"

#include <cstdint>
#include <optional>

namespace phone {

// Copies one stream into another (IStream::CopyTo) on a worker thread of its own while the calling
// thread dispatches every message. The calling thread must be in an apartment and have a message queue.
class HarlProxyWorkerThread {
public:
    virtual ~HarlProxyWorkerThread() = default;

    // False when the copy could not be moved to a worker (marshalling or the thread's start failed):
    // nothing was copied. True when CopyTo succeeded; its failure is raised as _com_error with its
    // HRESULT, without error information.
    [[nodiscard]] bool CopyStreamOnWorker(com::ComPtr<com::IStream> source,
                                          com::ComPtr<com::IStream> destination, std::uint64_t byteCount);

protected:
    // Makes the worker thread, running at once; one that is not joinable stands for a failed start.
    virtual std::thread startThread(WorkerThread::Procedure procedure);

private:
    static void WorkerProc(HarlProxyWorkerData& block);
    static void WaitForCopy(HarlProxyWorkerData& block);
    // A WM_QUIT taken from the queue is kept in `quit`, for posting again when the wait is over.
    static void PumpAllMessages(std::optional<int>& quit);
};

} // namespace phone
