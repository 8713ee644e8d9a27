#pragma once

#include "gui/dialogs/Toolkit.h"

#include <wx/string.h>

#include <string>
#include <string_view>

namespace gui {

// The platform's texts are UTF-16; the toolkit's are its own strings.
wxString toWx(std::u16string_view text);
std::u16string fromWx(const wxString& text);
// A position in `text` counted in UTF-16 units, as the platform counts, in the toolkit's characters.
long toWxPosition(std::u16string_view text, int position);

} // namespace gui
