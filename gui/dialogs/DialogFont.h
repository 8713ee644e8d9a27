#pragma once

#include "gui/dialogs/Toolkit.h"

#include <wx/font.h>

namespace gui {

// The toolkit font that dialogs of the control are drawn in. The platform converts dialog units with
// the base units of its one template font (MS Sans Serif 8: 6 by 13 pixels); the nearest sans-serif
// font whose line fits those 13 pixels keeps every text inside the place its template gives it.
wxFont dialogFont();

} // namespace gui
