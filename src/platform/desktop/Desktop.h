#pragma once

#include "platform/com/DataObject.h"
#include "platform/com/DropTarget.h"
#include "platform/com/Types.h"
#include "platform/desktop/FileChooserRequest.h"
#include "platform/desktop/ShellExecuteRequest.h"

#include <string>

namespace ui {
class Dialog;
class Menu;
class PropertySheet;
struct DialogChange;
struct RECT;
}

namespace desktop {

using com::UINT;

// Everything the control asks of a person or of the shell goes through here. The control reaches its
// desktop through its client site; a host's desktop answers from a person or a script, the tests' one
// from a queue of expected answers.
class Desktop {
public:
    virtual ~Desktop() = default;

    // A modal message box; the result is the button pressed (IDOK, IDCANCEL, IDYES, IDNO).
    virtual int messageBox(const std::u16string& text, const std::u16string& caption, UINT flags) = 0;

    // A popup menu at a screen point; the chosen command, or 0 when the menu is dismissed. Grayed and
    // disabled entries cannot be chosen.
    virtual UINT trackPopupMenu(const ui::Menu& menu, UINT flags, int x, int y) = 0;

    // Runs a modal dialog whose window and controls exist and whose OnInitDialog has run: drives it
    // through its controls as a person would (typing into an edit, clicking buttons, check boxes and radio
    // buttons, picking dates, OK or Cancel) and returns once something has called its EndDialog.
    virtual void runModal(ui::Dialog& dialog) = 0;

    // Runs a modal property sheet whose window and start page exist: chooses pages and drives the page
    // shown through its controls as in runModal, and returns once OK or Cancel has ended the sheet.
    virtual void runPropertySheet(ui::PropertySheet& sheet) = 0;

    // A modeless window was made (initialised, and shown if its template is visible), one of its
    // controls or its caption or visibility changed, or it went.
    virtual void windowCreated(const ui::Dialog& window) = 0;
    virtual void windowChanged(const ui::Dialog& window, const ui::DialogChange& change) = 0;
    virtual void windowDestroyed(const ui::Dialog& window) = 0;

    // Hands a file to the shell; the result has the PC's numbers (above 32 is success, SE_ERR_NOASSOC
    // when no application is associated with the file's extension, SE_ERR_FNF when the file is missing).
    virtual int shellExecute(const ShellExecuteRequest& request) = 0;

    // A common save or open dialog: the chosen paths, or nothing when the person cancels.
    virtual FileChooserResult chooseFile(const FileChooserRequest& request) = 0;

    // The drag-and-drop loop of a drag that the control started: the desktop plays the pointer and the
    // drop target (the shell, a folder, or one of the control's own windows), asks `data` for what it
    // needs and returns the effect of the drop, DROPEFFECT_NONE when nothing was dropped. The drag begins
    // once the pointer leaves `startRect` (may be null).
    virtual com::DROPEFFECT doDragDrop(com::IDataObject& data, com::DROPEFFECT allowed, const ui::RECT* startRect) = 0;

    // The system sound for a message box icon (MessageBeep's type: MB_OK, MB_ICONEXCLAMATION, ...).
    virtual void beep(UINT type) = 0;
};

} // namespace desktop
