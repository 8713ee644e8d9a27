#pragma once

#include "platform/ui/Bitmap.h"

namespace ui {

// The pictures of the explorer's views, by their index in the strips.
enum ExplorerImage : int {
    directoryImage = 0,
    fileImage = 1,
    openDirectoryImage = 2,
    linkImage = 3,
    unlistedDirectoryImage = 4, // a directory that could not be listed
    itemFileImage = 5,
};

// Black is the transparent colour of both strips; the pictures use none.
inline constexpr Rgb explorerImageMask{0, 0, 0};

// The six pictures at 16 x 16, side by side (96 x 16).
Bitmap smallImageStrip();
// The first four pictures at 32 x 32 (128 x 32).
Bitmap largeImageStrip();

} // namespace ui
