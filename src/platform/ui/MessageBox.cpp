/*
 * Decides from a message box's flags which results its buttons can give.
 */
#include "platform/ui/MessageBox.h"

namespace ui {

bool messageBoxOffers(UINT flags, int result)
{
    // Masks off the icon: 0x24 is judged as 0x04, yes and no.
    switch (flags & MB_BUTTONMASK) {
    case MB_OK: return result == IDOK;
    case MB_OKCANCEL: return result == IDOK || result == IDCANCEL;
    case MB_YESNOCANCEL: return result == IDYES || result == IDNO || result == IDCANCEL;
    case MB_YESNO: return result == IDYES || result == IDNO;
    default: return false;
    }
}

} // namespace ui
