#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"
#include "platform/win/UniqueHandle.h"

namespace phone {

// What one CKivWorker call hands its worker thread. The caller fills it completely before the worker
// starts and reads it only after the done event; the worker writes only the count and the result, and
// sets the event last.
class CopyWorkerThreadData {
public:
    // Makes the done event: unnamed, automatic, not signalled.
    CopyWorkerThreadData();
    virtual ~CopyWorkerThreadData() = default;
    CopyWorkerThreadData(const CopyWorkerThreadData&) = delete;
    CopyWorkerThreadData& operator=(const CopyWorkerThreadData&) = delete;

    com::Bstr path;
    bool overwrite = false;              // write only
    com::ULONG attributes = 0x000100FF;  // write only: mask 0xFF, buffering allowed, clean-up by closing
    win::UniqueHandle doneEvent;
    com::LONG count = 0;                 // read only
    com::HRESULT result = com::S_OK;
    com::ComPtr<com::IStream> streamPacket;     // emptied when the worker takes it
    com::ComPtr<com::IStream> fileSystemPacket; // emptied when the worker takes it
};

} // namespace phone
