/*
 * Moves the reference in at construction and out through take(), which leaves an empty one behind.
 */
#include "platform/com/MarshalPacket.h"

#include <utility>

namespace com {

MarshalPacket::MarshalPacket(std::shared_ptr<Shared> shared, ObjectReference reference) noexcept
    : HGlobalStream(std::move(shared), 0), reference_(std::move(reference))
{
}

ObjectReference MarshalPacket::take() noexcept
{
    // Receivers racing for one packet cannot both get the reference.
    std::lock_guard lock(mutex_);
    return std::exchange(reference_, ObjectReference{});
}

} // namespace com
