#pragma once

#include "platform/com/Types.h"

namespace gui {

// A message box of the control in the toolkit's terms: the style bits of wxMessageDialog for its buttons
// and icon, and the control's button number for the button the person pressed.
long messageDialogStyle(com::UINT flags);
// `pressed` is wxID_OK, wxID_CANCEL, wxID_YES or wxID_NO; closing the box counts as its harmless button.
int messageBoxResult(com::UINT flags, int pressed);

} // namespace gui
