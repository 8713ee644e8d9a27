#include "platform/com/MarshalPacket.h"

#include <utility>

namespace com {

MarshalPacket::MarshalPacket(std::shared_ptr<Shared> shared, ComPtr<IUnknown> reference) noexcept
    : HGlobalStream(std::move(shared), 0), reference_(std::move(reference))
{
}

ComPtr<IUnknown> MarshalPacket::take() noexcept
{
    std::lock_guard lock(mutex_);
    return std::exchange(reference_, nullptr);
}

} // namespace com
