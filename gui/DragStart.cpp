/*
 * Tells a drag from a click by polling the mouse state directly instead of handling events.
 */
#include "gui/DragStart.h"

#include <wx/mousestate.h>
#include <wx/settings.h>
#include <wx/utils.h>
#include <wx/gdicmn.h>

#include <algorithm>
#include <cstdlib>

namespace gui {

bool pointerLeavesPress()
{
    const wxPoint start = wxGetMouseState().GetPosition();
    // GetMetric gives -1 for a metric the platform lacks; without the floor of 1 the distance test
    // would then succeed before the pointer moved at all.
    const int distanceX = std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_X));
    const int distanceY = std::max(1, wxSystemSettings::GetMetric(wxSYS_DRAG_Y));
    for (;;) {
        const wxMouseState state = wxGetMouseState();
        if (!state.LeftIsDown())
            return false;
        const wxPoint at = state.GetPosition();
        if (std::abs(at.x - start.x) >= distanceX || std::abs(at.y - start.y) >= distanceY)
            return true;
        wxMilliSleep(10);
    }
}

} // namespace gui
