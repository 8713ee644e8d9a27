#pragma once

#include "platform/win/Types.h"

namespace win {

// The thread message that tells a thread's loop that calls from other apartments wait for it;
// DispatchMessageW serves them. A registered-message number, so no window's own message collides.
inline constexpr UINT WM_APARTMENT_CALLS = 0xC0C0;

} // namespace win
