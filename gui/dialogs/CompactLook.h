#pragma once

#include "gui/dialogs/Toolkit.h"

#include <wx/window.h>

namespace gui {

// GTK's theme gives its widgets minimum sizes larger than a dialog template's (an entry is at least 34
// pixels high where a template's 12 dialog units are 20, a check box's mark 14 where the box is 13):
// these rules let the widget and everything inside it take the template's sizes, as the PC's controls do.
void compactLook(wxWindow& widget);

} // namespace gui
