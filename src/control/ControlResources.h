#pragma once

#include "platform/ui/ResourceModule.h"

namespace control {

// The ids of the module's bitmaps.
enum ControlResourceId : int {
    IDB_TOOLBOX = 1,      // the toolbox picture that registration names ("module, 1"), 16 x 15

    IDB_SMALL_IMAGES = 2, // the views' six pictures at 16 x 16
    IDB_LARGE_IMAGES = 3, // the first four at 32 x 32, for the list's icon view
};

// The module that holds the control's bitmaps. Made once, on first use, and never changed.
const ui::ResourceModule& controlResources();

} // namespace control
