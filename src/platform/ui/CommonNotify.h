#pragma once

#include "platform/win/Types.h"

namespace ui {

using win::UINT;

// Notification codes that every common control uses, as the window system numbers them (they count down
// from 0, so they are large unsigned values and never meet a parent's own small codes).
inline constexpr UINT NM_FIRST = 0U;
inline constexpr UINT NM_CLICK = NM_FIRST - 2;
inline constexpr UINT NM_DBLCLK = NM_FIRST - 3;
inline constexpr UINT NM_RETURN = NM_FIRST - 4;
inline constexpr UINT NM_RCLICK = NM_FIRST - 5;

} // namespace ui
