#pragma once

#include "platform/win/Messages.h"

namespace phone {

// What ends a runner's wait besides its handles: any input, posted, sent, timer, paint or hot-key message.
inline constexpr com::DWORD kWorkerWakeMask = win::QS_KEY | win::QS_MOUSEMOVE | win::QS_MOUSEBUTTON |
    win::QS_POSTMESSAGE | win::QS_TIMER | win::QS_PAINT | win::QS_SENDMESSAGE | win::QS_HOTKEY;
static_assert(kWorkerWakeMask == 0x00FF);

} // namespace phone
