/*
 * Turns a message box's flags into the style bits of a wxMessageDialog, and the id of the button
 * pressed there back into the control's own button number. Both functions read the button set from
 * the flags, so an answer must be looked up with the same flags the dialog was made from.
 */
#include "gui/MessageBoxStyle.h"

#include "platform/desktop/DialogDriver.h"
#include "platform/ui/MessageBox.h"

#include <wx/defs.h>
#include <wx/msgdlg.h>

namespace gui {

long messageDialogStyle(com::UINT flags)
{
    long style = 0;
    switch (flags & ui::MB_BUTTONMASK) {
    case ui::MB_OKCANCEL: style = wxOK | wxCANCEL; break;
    case ui::MB_YESNOCANCEL: style = wxYES_NO | wxCANCEL; break;
    case ui::MB_YESNO: style = wxYES_NO; break;
    // A button set not listed here gets a lone OK button.
    default: style = wxOK; break;
    }
    switch (flags & ui::MB_ICONMASK) {
    case ui::MB_ICONERROR: style |= wxICON_ERROR; break;
    case ui::MB_ICONQUESTION: style |= wxICON_QUESTION; break;
    case ui::MB_ICONEXCLAMATION: style |= wxICON_WARNING; break;
    case ui::MB_ICONINFORMATION: style |= wxICON_INFORMATION; break;
    default: style |= wxICON_NONE; break;
    }
    return style;
}

int messageBoxResult(com::UINT flags, int pressed)
{
    switch (pressed) {
    case wxID_OK: return ui::IDOK;
    case wxID_YES: return ui::IDYES;
    case wxID_NO: return ui::IDNO;
    case wxID_CANCEL:
        // A box without Cancel that the person closes answers what changes nothing.
        return (flags & ui::MB_BUTTONMASK) == ui::MB_OKCANCEL || (flags & ui::MB_BUTTONMASK) == ui::MB_YESNOCANCEL
            ? ui::IDCANCEL : desktop::harmlessResult(flags);
    default: return desktop::harmlessResult(flags);
    }
}

} // namespace gui
