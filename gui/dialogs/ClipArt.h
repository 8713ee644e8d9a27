#pragma once

#include "gui/dialogs/Toolkit.h"

#include <wx/dc.h>

namespace gui {

// Draws frame `frame` of the animation clip `clipId` (of `frameCount` frames) into an area of `size`.
// The clips are the wait dialog's: what each one shows is ours to draw. A clip this does not know gets a
// row of dots with the current one lit, so a new clip still shows that work goes on.
void drawClipFrame(wxDC& dc, const wxSize& size, int clipId, int frame, int frameCount);

} // namespace gui
