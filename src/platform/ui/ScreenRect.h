#pragma once

#include "platform/ui/Geometry.h"
#include "platform/win/Types.h"

#include <optional>

namespace ui {

// A window's rectangle on the screen: a top-level window's and a popup dialog's own rectangle (they are
// placed in screen coordinates), a child's offset by the origins of its parents up to one of those. None
// for a handle that is not a placed window of the calling thread.
std::optional<RECT> screenRect(win::HWND hwnd);

} // namespace ui
