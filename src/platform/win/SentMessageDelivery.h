#pragma once

#include "platform/win/Kernel.h"
#include "platform/win/MessageQueue.h"

namespace win {

// Hands the oldest message sent to `queue`'s thread to its window procedure and answers the sender.
// Releases the kernel lock around the call and holds it again on return, also when the procedure
// throws (the sender is then answered with 0 and the exception goes on). False when none was waiting.
bool deliverSentMessage(MessageQueue& queue, KernelLock& lock);

inline void deliverSentMessages(MessageQueue& queue, KernelLock& lock)
{
    while (deliverSentMessage(queue, lock)) {
    }
}

} // namespace win
