/*
 * Runs a stream copy on a second thread while the calling thread keeps its messages moving.
 * CopyStreamOnWorker marshals both streams into a block on its own stack, starts WorkerProc on it
 * and stays in WaitForCopy until the event is set. The worker unpacks the streams in its own
 * apartment, copies, and leaves an HRESULT in the block, which the caller then raises if it is a
 * failure. The pumping also serves the copy: calls to a stream that lives in a single-threaded
 * caller's apartment arrive there as messages.
 */
#include "phone/HarlProxyWorkerThread.h"

#include "phone/WorkerWakeMask.h"
#include "platform/com/Apartment.h"
#include "platform/com/ComError.h"
#include "platform/com/Marshal.h"
#include "platform/win/Message.h"
#include "platform/win/Messages.h"
#include "platform/win/Synchronization.h"

namespace phone {

namespace {

constexpr com::DWORD kStartDelayMs = 1000;

} // namespace

bool HarlProxyWorkerThread::CopyStreamOnWorker(com::ComPtr<com::IStream> source,
                                               com::ComPtr<com::IStream> destination, std::uint64_t byteCount)
{
    HarlProxyWorkerData block;
    // Without its event nothing could ever end the wait.
    if (!block.doneEvent ||
        com::FAILED(com::CoMarshalInterThreadInterfaceInStream(com::IID_IStream, source.get(),
                                                               block.sourcePacket.put())) ||
        com::FAILED(com::CoMarshalInterThreadInterfaceInStream(com::IID_IStream, destination.get(),
                                                               block.destinationPacket.put())))
        return false;
    // Written before the thread starts, because the worker reads the block without a lock.
    block.byteCount = byteCount;
    {
        WorkerThread worker([&block] { WorkerProc(block); },
                            [this](WorkerThread::Procedure start) { return startThread(std::move(start)); });
        if (!worker.started())
            return false;
        worker.release();
        WaitForCopy(block);
    }
    if (com::FAILED(block.result))
        com::_com_raise_error(block.result);
    return true;
}

std::thread HarlProxyWorkerThread::startThread(WorkerThread::Procedure procedure)
{
    return WorkerThread::start(std::move(procedure));
}

void HarlProxyWorkerThread::WorkerProc(HarlProxyWorkerData& block)
{
    const com::HRESULT apartment = com::CoInitialize(nullptr);
    win::Sleep(kStartDelayMs);
    {
        // This scope ends before CoUninitialize, so the stream references are released while the
        // apartment still exists.
        com::ComPtr<com::IStream> source;
        com::ComPtr<com::IStream> destination;
        (void)com::CoGetInterfaceAndReleaseStream(block.sourcePacket.detach(), com::IID_IStream, source.putVoid());
        (void)com::CoGetInterfaceAndReleaseStream(block.destinationPacket.detach(), com::IID_IStream,
                                                  destination.putVoid());
        // An exception that left this function would skip SetEvent, and the caller waits without a
        // time limit.
        try {
            // The results of the two calls above are dropped because a null pointer already shows
            // the failure.
            if (!source || !destination) {
                block.result = com::E_FAIL; // a stream that did not arrive is a failure like any other
            } else {
                com::ULARGE_INTEGER read;
                com::ULARGE_INTEGER written;
                block.result = source->CopyTo(destination.get(), com::ULARGE_INTEGER{block.byteCount}, &read, &written);
            }
        } catch (const com::_com_error& error) {
            block.result = error.Error();
        } catch (...) {
            block.result = com::E_FAIL;
        }
    }
    // Only a successful CoInitialize is balanced. The event stays last, since the caller may
    // destroy the block as soon as it is set.
    if (com::SUCCEEDED(apartment))
        com::CoUninitialize();
    (void)win::SetEvent(block.doneEvent.get());
}

void HarlProxyWorkerThread::WaitForCopy(HarlProxyWorkerData& block)
{
    std::optional<int> quit;
    const win::HANDLE done = block.doneEvent.get();
    for (bool over = false; !over;) {
        // With one handle, WAIT_OBJECT_0 is the event and the next value means that messages are
        // waiting.
        switch (win::MsgWaitForMultipleObjects(1, &done, win::FALSE, win::INFINITE, kWorkerWakeMask)) {
        case win::WAIT_OBJECT_0:
            over = true;
            break;
        case win::WAIT_OBJECT_0 + 1:
            // Empties the queue, because the next wait wakes only for messages that arrive after
            // this look at it.
            PumpAllMessages(quit);
            break;
        default:
            break;
        }
    }
    if (quit)
        win::PostQuitMessage(*quit); // the host's loop must still see its quit request
}

void HarlProxyWorkerThread::PumpAllMessages(std::optional<int>& quit)
{
    win::MSG message;
    while (win::PeekMessageW(&message, nullptr, 0, 0, win::PM_REMOVE)) {
        if (message.message == win::WM_QUIT) {
            // Not posted again here, or this loop would keep taking it out; if several come, the
            // last exit code counts.
            quit = static_cast<int>(message.wParam);
            continue;
        }
        win::TranslateMessage(&message);
        win::DispatchMessageW(&message);
    }
}

} // namespace phone
