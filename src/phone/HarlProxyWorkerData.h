#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/Stream.h"
#include "platform/win/UniqueHandle.h"

#include <cstdint>

namespace phone {

// What one HarlProxyWorkerThread copy hands its worker thread; shared as CopyWorkerThreadData is: the
// caller writes it before the worker starts, the worker writes only the result and sets the event last.
class HarlProxyWorkerData {
public:
    // Makes the done event: unnamed, automatic, not signalled.
    HarlProxyWorkerData();
    virtual ~HarlProxyWorkerData() = default;
    HarlProxyWorkerData(const HarlProxyWorkerData&) = delete;
    HarlProxyWorkerData& operator=(const HarlProxyWorkerData&) = delete;

    com::ComPtr<com::IStream> sourcePacket;
    com::ComPtr<com::IStream> destinationPacket;
    win::UniqueHandle doneEvent;
    com::HRESULT result = com::S_OK;
    std::uint64_t byteCount = 0;
};

} // namespace phone
