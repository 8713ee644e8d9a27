#pragma once

#include "platform/ui/Bitmap.h"

namespace control {

// The pictures of the views, drawn for the control's bitmap resources in the order of their images
// (views::images): directory, file, open directory, symbolic link, directory that could not be listed,
// item file. Black is the transparent colour of both strips; the pictures use none.
inline constexpr ui::Rgb kExplorerBitmapMask{0, 0, 0};

// The six pictures at 16 x 16, side by side (96 x 16).
ui::Bitmap smallExplorerBitmap();
// The first four pictures at 32 x 32 (128 x 32).
ui::Bitmap largeExplorerBitmap();

} // namespace control
