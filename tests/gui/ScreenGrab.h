#pragma once

#include <wx/image.h>
#include <wx/gdicmn.h>

#include <string>

namespace guitest {

// What the X server shows in `area` of the screen now, read from the server itself (so dialogs over the
// window are in it too). An empty image when the display cannot be read.
wxImage grabScreen(const wxRect& area);

// Presses the close box of the top-level window titled `title`, as a window manager does: the window is
// sent WM_DELETE_WINDOW. From any thread (a connection of its own); false when there is no such window.
bool pressCloseBox(const std::string& title);

} // namespace guitest
