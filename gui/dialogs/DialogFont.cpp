/*
 * Measures candidate font sizes on the screen and returns the first, hence largest, that fits the
 * dialog base units.
 */
#include "gui/dialogs/DialogFont.h"

#include "platform/ui/DialogUnits.h"

#include "gui/dialogs/Toolkit.h"

#include <wx/dcscreen.h>

namespace gui {

wxFont dialogFont()
{
    wxScreenDC dc;
    // Point sizes from the platform's 8 downwards, in halves.
    for (double points = 8.0; points >= 5.0; points -= 0.5) {
        wxFont font(wxFontInfo(points).Family(wxFONTFAMILY_SWISS));
        dc.SetFont(font);
        if (dc.GetCharHeight() <= ui::dialogBaseUnitY && dc.GetCharWidth() <= ui::dialogBaseUnitX)
            return font;
    }
    // Even 5.0 points measured too large, so it is used regardless.
    return wxFont(wxFontInfo(5.0).Family(wxFONTFAMILY_SWISS));
}

} // namespace gui
