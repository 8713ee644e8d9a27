#pragma once

#include "platform/com/ComPtr.h"
#include "platform/com/HGlobalStream.h"
#include "platform/com/ObjectReference.h"

#include <mutex>

namespace com {

// The stream that carries a marshalled reference between threads. The packet owns the reference until a
// receiver takes it, so a packet that is never unmarshalled releases it when it goes.
class MarshalPacket : public HGlobalStream {
public:
    MarshalPacket(std::shared_ptr<Shared> shared, ObjectReference reference) noexcept;

    // The reference, the first time only; empty afterwards.
    ObjectReference take() noexcept;

private:
    std::mutex mutex_;
    ObjectReference reference_;
};

} // namespace com
