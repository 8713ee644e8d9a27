#pragma once

#include "platform/win/Types.h"

namespace ui {

using win::LONG;
using win::POINT;

// A rectangle in pixels; right and bottom lie just outside it.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;

    friend bool operator==(const RECT&, const RECT&) = default;
};

struct SIZE {
    LONG cx = 0;
    LONG cy = 0;

    friend bool operator==(const SIZE&, const SIZE&) = default;
};

constexpr bool PtInRect(const RECT& rect, POINT point)
{
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

} // namespace ui
