#pragma once

#include "platform/ui/Bitmap.h"

#include <array>

namespace control {

// The 16 colours a toolbox picture may use: the standard palette of 16-colour bitmaps.
const std::array<ui::Rgb, 16>& sixteenColourPalette();

// The picture a host's toolbox shows for the control (resource 1, which registration names): a phone
// with a folder tree on its screen, 16 x 15 pixels in the 16 colours.
ui::Bitmap toolboxBitmap();

} // namespace control
