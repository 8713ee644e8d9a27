#pragma once

#include <wx/image.h>
#include <wx/gdicmn.h>

namespace guitest {

// What the X server shows in `area` of the screen now, read from the server itself (so dialogs over the
// window are in it too). An empty image when the display cannot be read.
wxImage grabScreen(const wxRect& area);

} // namespace guitest
